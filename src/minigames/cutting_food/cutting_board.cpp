/*
 * Switches the board between holding food and releasing it, by toggling the rim colliders and
 * swapping the board's own surface material. Awake collects the colliders the other methods work
 * on.
 */
#include "minigames/cutting_food/cutting_board.h"

namespace ember::MiniGame::CutFood {

void CuttingBoard::Awake() {
  colliders.clear();
  if (hideColliders)
    for (engine::Collider* c : hideColliders->GetComponentsInChildren<engine::Collider>(true))
      colliders.emplace_back(c);
  thisCollider = GetComponent<engine::BoxCollider>();
}

void CuttingBoard::ShowColliders() {
  SetColliders(true, startPhysic);
  if (thisCollider) thisCollider->SetEnabled(true);
}

void CuttingBoard::HideColliders() {
  SetColliders(false, finishPhysic);
}

void CuttingBoard::LetGo() {
  // The rims are left alone here; ShowColliders makes the board solid again.
  if (thisCollider) thisCollider->SetEnabled(false);
}

void CuttingBoard::SetColliders(bool on, const engine::PhysicMaterial& surface) {
  for (auto& c : colliders)
    if (c) c->SetEnabled(on);
  if (thisCollider) thisCollider->SetMaterial(surface);
}

}  // namespace ember::MiniGame::CutFood
