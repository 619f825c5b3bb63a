// A food of the puzzle. The player drags it out of its frame; it claims the
// last free frame it passes over and, released, slides into the frame it
// holds. In a completed shelf it pops and locks.
#pragma once

#include <optional>

#include "minigames/common/touch_event.h"
#include "minigames/food_puzzle/haptic_config.h"
#include "platform/engine/engine.h"

namespace engine {
class BoxCollider;
class Camera;
class Collider;
class ParticleSystem;
}  // namespace engine

namespace ember::MiniGame {

class ItemFrame;

class PuzzleFood : public engine::Component {
 public:
  using TouchInfo = TouchEvent::TouchInfo;

  int foodId = 0;                        // kind of food; the same kind shares it; never 0
  engine::Ref<TouchEvent> touchEvent;    // given at set-up
  float fitDuration = 0.3f;              // seconds to slide into a frame
  float tweakHeight = -0.2f;             // a seated food sits this far below its frame's point
  engine::Vector3 finishScale{0, 0, 0};  // scale in the middle of the pop
  float finishDuration = 0.3f;           // seconds of the whole pop
  engine::Ref<engine::ParticleSystem> effect;  // played at the pop
  engine::Ref<engine::BoxCollider> thisCollider;
  bool beRay = false;                                        // being dragged
  engine::Ref<ItemFrame> activeFrame;                        // the frame it belongs to now
  bool isFitting = false;                                    // sliding into its frame
  bool isFinish = false;                                     // locked in a completed shelf
  std::optional<services::HapticKind> getHaptic, putHaptic;  // none before set-up
  engine::Ref<engine::Camera> mainCamera;  // the camera the puzzle is seen through

  int FoodId() const { return foodId; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider* other) override;

  void Initialize(TouchEvent* touch, ItemFrame* frame, const MiniGameHapticConfig& config);
  void Move(TouchInfo info);
  void MovePosition(engine::Vector3 pointer);
  // Whether the pointer's ray hits this food first.
  bool RayCheck();
  engine::Task FitMoving();
  engine::Task Finish();
  engine::Task FinishScaleLerp(engine::Vector3 from, engine::Vector3 to, float duration);

 private:
  void Subscribe();
  void Unsubscribe();
  int moveListener_ = 0, positionListener_ = 0;
  engine::Ref<TouchEvent> subscribedTo_;
  engine::Vector3 pointer_{0, 0, 0};  // where the finger was last seen
  bool dropped_ = false;              // the seating follows a drag (not the set-up)
};

// The camera on the child named "Camera" of the object's root, or null.
engine::Camera* RootCamera(const engine::GameObject& go);

}  // namespace ember::MiniGame
