// Small helpers for the grill stage's procedural models: flat-shaded low-poly
// parts in the game's warm palette, foods that paint from raw to cooked to
// burnt, and the camera placement every scenery is laid out for.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/render/material.h"
#include "platform/engine/render/mesh.h"
#include "platform/engine/render/mesh_builders.h"

namespace ember::content {

// The main camera looks straight down on the stage from here; the seasoning
// tools' drag arithmetic and the sceneries are laid out for this view.
inline constexpr engine::Vector3 kStageCameraPosition{0, 9, -2.75f};
inline constexpr engine::Vector3 kStageCameraEuler{90, 0, 0};
// Centre of the griddle.
inline constexpr engine::Vector3 kGriddleCentre{0, 0, -2.2f};
// Centre of the plate on the table: a little lower on the screen than the
// griddle, so the customer across the table shows below the top bar.
inline constexpr engine::Vector3 kTableCentre{0, 0, -3.1f};
inline constexpr float kGriddleRadius = 2.3f;
inline constexpr float kGriddleTop = 0.25f;  // height of the cooking surface

namespace palette {
inline constexpr engine::Color Iron = engine::Color(0.16f, 0.15f, 0.15f);
inline constexpr engine::Color IronEdge = engine::Color(0.28f, 0.25f, 0.23f);
inline constexpr engine::Color Wood = engine::Color(0.62f, 0.42f, 0.26f);
inline constexpr engine::Color WoodDark = engine::Color(0.45f, 0.29f, 0.18f);
inline constexpr engine::Color Tile = engine::Color(0.46f, 0.34f, 0.26f);
inline constexpr engine::Color Steel = engine::Color(0.72f, 0.74f, 0.78f);
inline constexpr engine::Color Plate = engine::Color(0.97f, 0.96f, 0.93f);
inline constexpr engine::Color Cloth = engine::Color(0.86f, 0.30f, 0.25f);
}  // namespace palette

engine::MaterialPtr Mat(const std::string& name, engine::Color color,
                        engine::ShaderKind kind = engine::ShaderKind::Lit);

// Mesh options for the faceted, flat-shaded look of the stage's props.
inline engine::MeshOptions Flat() {
  engine::MeshOptions o;
  o.flatShading = true;
  return o;
}

// A child object showing `mesh` with one material per submesh (the last one
// repeats when fewer are given).
engine::GameObject* AddPart(engine::GameObject* parent, const std::string& name, engine::Mesh mesh,
                            std::vector<engine::MaterialPtr> materials,
                            engine::Vector3 localPosition = engine::Vector3(0),
                            engine::Vector3 localEuler = engine::Vector3(0));
// The same with a mesh shared by every copy (a template made many times a second).
engine::GameObject* AddPart(engine::GameObject* parent, const std::string& name,
                            engine::MeshPtr mesh, std::vector<engine::MaterialPtr> materials,
                            engine::Vector3 localPosition = engine::Vector3(0),
                            engine::Vector3 localEuler = engine::Vector3(0));
engine::GameObject* AddPart(engine::GameObject* parent, const std::string& name, engine::Mesh mesh,
                            engine::MaterialPtr material,
                            engine::Vector3 localPosition = engine::Vector3(0),
                            engine::Vector3 localEuler = engine::Vector3(0));

// Lays a food's texture out for painting without overlaps: what faces up
// (where the flame reaches) takes most of the texture, projected from above;
// the sides unwrap around the food into a strip below it and the underside
// gets a strip of its own. The cooked share counts the whole texture, so the
// top has to be most of it.
void FoodUVs(engine::Mesh& mesh);

// Shows `mesh` on `go` itself (one object instead of a child: for the many
// small seasoning portions).
void SetLook(engine::GameObject* go, engine::Mesh mesh, engine::MaterialPtr material);

// How a food looks raw, cooked and burnt.
struct FoodLook {
  engine::Color raw;
  engine::Color cooked;
  engine::Color burnt = engine::Color(0.055f, 0.042f, 0.035f);  // char, near black
};

// A grilled food item: the raw look in slot 0 (painted food), "Mat_Well" and
// "Mat_Burnt" as the second and third slots whose paint layers make the cooked
// and burnt looks; a mesh collider for the flame's rays and a paint canvas.
engine::GameObject* AddFood(engine::GameObject* parent, const std::string& name, engine::Mesh mesh,
                            const FoodLook& look, engine::Vector3 localPosition,
                            engine::Vector3 localEuler);
// The plated copy of a food: same mesh, raw look until the grilled item's
// materials are handed over, tagged "CookedFood" with a collider for the
// seasoning that lands on it.
engine::GameObject* AddPlatedFood(engine::GameObject* parent, const std::string& name,
                                  const engine::GameObject& grilled, engine::Vector3 localPosition,
                                  engine::Vector3 localEuler);

// A particle effect on `go`: what the flame, sparks, smoke and confetti share.
struct ParticleLook {
  float rate = 0;      // particles per second
  int burst = 0;       // particles at once when played
  float lifetime = 1;  // seconds
  float speedMin = 1, speedMax = 1;
  float sizeMin = 0.1f, sizeMax = 0.1f;
  engine::Color colorA = engine::Color::White(), colorB = engine::Color::White();
  engine::Color fadeTo = engine::Color(1, 1, 1, 0);  // colour over the lifetime ends here
  float gravity = 0;
  float coneAngle = 15;
  bool additive = false;
  bool loop = true;
  bool playOnAwake = true;
  bool shrink = false;
};
void AddParticles(engine::GameObject* go, const ParticleLook& look);
// The burst of pink and blue paper that celebrates a win, played when asked;
// `scale` sizes the pieces and their speed for a closer camera.
ParticleLook ConfettiLook(float scale = 1);
// A burst of gold sparkles that fall back a little: something new or done.
ParticleLook GoldSparkleLook(int burst, float lifetime, float speedMin, float speedMax,
                             float coneAngle);

}  // namespace ember::content
