// The vegetables of the kitchen mini-games: the same models lie on the food
// selection tray and on the cutting board (the board matches them by name).
// Each lies along x, centred on its middle, low-poly and flat-shaded, with a
// paler flesh colour for the faces the knife cuts.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/render/material.h"
#include "platform/engine/render/mesh.h"

namespace ember::content {

struct KitchenFood {
  std::string name;
  engine::Color skin;
  engine::Color flesh;  // the cut faces
  float mass = 1;       // kilograms: how far a flick sends it
  std::function<engine::Mesh()> mesh;
};

// Carrot, Cucumber, Eggplant, Zucchini, Tomato, Onion, Potato, Lemon.
const std::vector<KitchenFood>& KitchenFoods();
const KitchenFood* FindKitchenFood(std::string_view name);

// The mesh of a food (built once, shared by every copy).
engine::MeshPtr KitchenFoodMesh(const KitchenFood& food);
engine::MaterialPtr KitchenFoodSkin(const KitchenFood& food);
engine::MaterialPtr KitchenFoodFlesh(const KitchenFood& food);

// A food's model on `go` itself: mesh filter and renderer.
void AddKitchenFoodLook(engine::GameObject* go, const KitchenFood& food);

}  // namespace ember::content
