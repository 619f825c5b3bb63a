/*
 * Keeps a shelf slot's colour, collider and food. SetActive changes just the look and the
 * collider, while SetSetFood changes the food, so a caller that seats or removes a food needs
 * both.
 */
#include "minigames/food_puzzle/item_frame.h"

#include "minigames/food_puzzle/frame_group.h"
#include "minigames/food_puzzle/puzzle_food.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/render/mesh_renderer.h"

namespace ember::MiniGame {

void ItemFrame::Awake() {
  frame = GetComponent<engine::MeshRenderer>();
  if (frame && !frame->materials.empty() && frame->materials[0]) {
    // Each slot changes colour on its own: it gets its own copy of the material.
    frame->materials[0] = std::make_shared<engine::Material>(*frame->materials[0]);
    // Read before anything paints the slot; afterwards the free colour would be lost.
    defaultColor = frame->materials[0]->color();
  }
  thisCollider = GetComponent<engine::BoxCollider>();
  frameGroup = GetComponentInParent<FrameGroup>();
}

void ItemFrame::Initialize(PuzzleFood* food) {
  Paint(entryColor);
  if (thisCollider) thisCollider->SetEnabled(false);
  setFood = food;
}

void ItemFrame::SetActive(bool occupied) {
  Paint(occupied ? entryColor : defaultColor);
  if (thisCollider) thisCollider->SetEnabled(!occupied);
}

void ItemFrame::SetSetFood(PuzzleFood* food) {
  // The food is stored first because CheckFoods reads it back through this frame. Clearing the
  // slot triggers no check, as an emptied shelf cannot become complete.
  setFood = food;
  if (food && frameGroup) frameGroup->CheckFoods();
}

void ItemFrame::Paint(engine::Color color) {
  if (frame && !frame->materials.empty() && frame->materials[0])
    frame->materials[0]->SetColor(color);
}

}  // namespace ember::MiniGame
