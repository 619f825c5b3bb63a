// The picking on the selection tray: each tap flicks one food off the tray
// into the air with a random sideways push; after the fifth the camera rig
// swings back and the foods, where they came to rest, are handed to the
// cutting board.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace engine {
class Animator;
class Camera;
}  // namespace engine

namespace ember {

class FoodInfo;

// One picked food, as the cutting board lays it out.
struct FoodSelectionRecord {
  std::string foodName;
  engine::Vector3 position{0, 0, 0};  // world
  engine::Quaternion rotation{1, 0, 0, 0};
  engine::Vector3 scale{1, 1, 1};  // local
};

class PickupFoods : public engine::Component {
 public:
  engine::Ref<engine::Camera> mainCamera;  // rays come from it; carries the knife and an animator
  engine::Ref<engine::GameObject> FoodsPickedup;  // receives every picked food
  engine::Ref<engine::Animator> anim;             // the rig's own (trigger "Back")
  engine::Vector3 prevGravity{0, 0, 0};           // before picking changed it
  bool isPressed = false;                         // this touch has picked already
  bool isDone = false;                            // the target count is reached
  int targetFoodPickdup = 5;
  int countFoodPickdup = 0;
  std::vector<engine::Ref<FoodInfo>> foodClones;  // in pick order
  // The hand-off to the cutting board; none until a selection has finished.
  static inline std::optional<std::vector<FoodSelectionRecord>> FoodSelectionInfo;

  // Gravity while the foods fly.
  static constexpr engine::Vector3 kPickGravity{0, -20, 0};
  static constexpr float kUpImpulse = 25;
  static constexpr float kEndDelay = 1.25f;  // seconds from the last pick to the hand-off

  // The records, taken once: a copy, and the stored list is cleared; none
  // when there is none or it is empty.
  static std::optional<std::vector<FoodSelectionRecord>> getFoodSelectionInfo();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Pick(FoodInfo& food, engine::Vector3 touch);
  void EndOfPicking();
  void RestoreGravity();
  void SwapKnifeModel();
  bool gravityChanged_ = false;
};

}  // namespace ember
