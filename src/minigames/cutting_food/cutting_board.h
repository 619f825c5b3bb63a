// The cutting board: rims that keep the food on it while cutting, and a
// surface that grips then (startPhysic) and lets the food slide off when it
// tips (finishPhysic).
#pragma once

#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/physics/physics.h"

namespace ember::MiniGame::CutFood {

class CuttingBoard : public engine::Component {
 public:
  engine::Ref<engine::GameObject> hideColliders;  // holds the rim colliders
  engine::Ref<engine::GameObject> Foods;          // carries the food while the board moves
  engine::PhysicMaterial startPhysic, finishPhysic;
  std::vector<engine::Ref<engine::Collider>> colliders;  // the rims, found when created
  engine::Ref<engine::BoxCollider> thisCollider;         // the board itself

  void Awake() override;
  void ShowColliders();  // rims on, gripping surface, the board solid
  void HideColliders();  // rims off, slippery surface
  // The board goes back from the bowl: it no longer holds anything up, and
  // what it leaves behind drops where it is instead of being swept along.
  void LetGo();

 private:
  void SetColliders(bool on, const engine::PhysicMaterial& surface);
};

}  // namespace ember::MiniGame::CutFood
