// The kitchen knives of the store as the whetstone sees them: one model per
// catalogue knife ("KnifeSharpening/" + its name), each a blade of its shape
// (chef's knife, santoku, cleaver) with a handle in the item's colours, the
// dirty blade looks, the whetstone sounds and the sparks and flash effects.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/engine.h"
#include "platform/engine/render/material.h"

namespace ember::content {

struct CatalogueItem;

inline constexpr const char* kPlaceholderKnife = "kitchenKnife_1";

// Dirty blade pictures, made once.
const std::vector<engine::TexturePtr>& DirtyBladeTextures();
// Whetstone scrape loops, synthesised and registered once.
std::vector<engine::AudioClipPtr> WhetstoneClips();

// Builds the knife of `item` on `root` (a KnifeSharpening component, blade,
// handle, sparks, sound). The origin is the middle of the edge, where the
// blade rests on the stone.
void BuildSharpeningKnife(engine::GameObject& root, const CatalogueItem& item);

// Registers "KnifeSharpening/" + name for every kitchen knife of the catalogue.
void RegisterSharpeningKnives();

}  // namespace ember::content
