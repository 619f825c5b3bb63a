// The customer seated at the table in the grill stage: hidden while the food
// grills, shown from the seasoning on, and reacting to the result.
#pragma once

#include <vector>

#include "platform/engine/engine.h"

namespace engine {
class Animator;
class AnimatorController;
}  // namespace engine

namespace ember {

class Customer : public engine::Component {
 public:
  static inline engine::Ref<Customer> instance;

  engine::Ref<engine::GameObject> character;             // child 0: the customer model
  engine::Ref<engine::GameObject> restaurant;            // the room around the table
  std::vector<engine::Ref<engine::Animator>> animators;  // every animator below, taken at start
  std::shared_ptr<const engine::AnimatorController> tableCameraAnim;  // the table camera's moves

  // Seconds between the completed panel and the customer's reaction.
  static constexpr float kMotionDelay = 0.8f;

  // The reaction state for a star rating: 3 "Exellent", 2 "Good", else "Bad".
  static const char* MotionFor(int stars);

  void Show();
  void Hide();
  void setMotion(int stars);

  void Awake() override;
  void Start() override;

 private:
  void TakeParts();
  engine::Task PlayLater(std::string state);
  bool taken_ = false;
};

}  // namespace ember
