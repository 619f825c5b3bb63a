// The look of cleaning in the mini-games: dirt pictures for the surfaces they
// clean (smears, grease spots and crumbs over a thin film of grime, drawn from
// a seed so each surface differs but every run looks the same), the material
// that shows them, and the sparkle when something is clean.
#pragma once

#include "platform/engine/engine.h"
#include "platform/engine/render/material.h"

namespace ember::content {

struct DirtLook {
  engine::Color smear = engine::Color::Bytes(150, 70, 35);    // sauce
  engine::Color grease = engine::Color::Bytes(190, 150, 60);  // oil
  engine::Color crumb = engine::Color::Bytes(80, 50, 30);
  float film = 0.35f;  // alpha of the grime between the spots
};

engine::TexturePtr DirtTexture(int seed, const DirtLook& look = {}, int size = 128);

// A DirtFade material: `clean` (and `cleanTexture`, may be null) where washed,
// the dirt picture over it elsewhere, "_AlphaTex" 1.
engine::MaterialPtr DirtFadeMaterial(const std::string& name, engine::Color clean,
                                     engine::TexturePtr dirt,
                                     engine::TexturePtr cleanTexture = nullptr);

// "VFX_Blick": a burst of golden sparkles, played when the surface is clean.
engine::GameObject* AddCleanSparkle(engine::GameObject* parent, engine::Vector3 position,
                                    engine::Vector3 euler, float size);

}  // namespace ember::content
