// The food puzzle's models: the foods it sorts, the fridge with its door and
// light, and the kitchen corner it stands in. Everything is on the puzzle's
// own layer, which only the puzzle's camera draws.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/render/mesh.h"

namespace ember::content::food_puzzle {

inline constexpr int kPuzzleLayer = 8;

// Fridge interior, world units: the shelves stack around kInteriorCentreY,
// frames stand in the plane z = 0, the back wall behind them.
inline constexpr float kInteriorCentreY = 3.15f;
inline constexpr float kInteriorHalfWidth = 1.7f;
inline constexpr float kInteriorHeight = 5.8f;

// The kinds of food, by food id (1-based); the name is the template's.
struct FoodKind {
  int id;
  const char* name;
};
const std::vector<FoodKind>& FoodKinds();
// Where a kind's template is registered.
std::string FoodTemplatePath(int id);
void RegisterFoodTemplates();

// The fridge (its door animated by the bool "isOpen") with its inner light.
engine::GameObject* BuildFridge(engine::GameObject* parent);
// The wall and floor around the fridge.
void BuildKitchen(engine::GameObject* parent);

// A slot tile of a frame, standing behind the food.
engine::Mesh SlotTileMesh(float size);
// A glass shelf plate across the interior.
engine::GameObject* BuildShelfPlate(engine::GameObject* parent, float y);

}  // namespace ember::content::food_puzzle
