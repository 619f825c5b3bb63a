/*
 * Shows, hides and animates the customer at the table. Show, Hide and setMotion call TakeParts
 * first, so they work even before Start has run, and setMotion plays the reaction for the star
 * count after a short delay.
 */
#include "grill/customer.h"

#include "platform/engine/anim/animator.h"
#include "progression/vip_customer.h"

namespace ember {

const char* Customer::MotionFor(int stars) {
  if (stars >= 3) return "Exellent";
  if (stars == 2) return "Good";
  return "Bad";
}

void Customer::Awake() {
  instance = this;
}

void Customer::Start() {
  TakeParts();
}

void Customer::TakeParts() {
  // Parts are gathered once; animators added below this object later are not picked up.
  if (taken_) return;
  taken_ = true;
  character = gameObject()->GetChild(0);
  animators.clear();
  for (auto* animator : gameObject()->GetComponentsInChildren<engine::Animator>(true))
    animators.emplace_back(animator);
}

void Customer::Show() {
  TakeParts();
  if (character) character->SetActive(true);
  // The guards are child 1 only on a VIP visit, so the child is not touched otherwise.
  if (VIPCustomer::isLevelVipCustomer)
    if (auto* guards = gameObject()->GetChild(1)) guards->SetActive(true);
  for (auto& animator : animators)
    if (animator) animator->Play("idle");
}

void Customer::Hide() {
  TakeParts();
  if (character) character->SetActive(false);
  if (VIPCustomer::isLevelVipCustomer)
    if (auto* guards = gameObject()->GetChild(1)) guards->SetActive(false);
}

void Customer::setMotion(int stars) {
  TakeParts();
  if (restaurant) restaurant->SetActive(true);
  if (tableCameraAnim) {
    if (engine::GameObject* camera = world().Find("Table Camera")) {
      auto* animator = camera->GetComponent<engine::Animator>();
      if (!animator) animator = camera->AddComponent<engine::Animator>();
      animator->SetController(tableCameraAnim);
    }
  }
  StartCoroutine(PlayLater(MotionFor(stars)));
}

// The state is taken by value because the coroutine outlives the call that started it.
engine::Task Customer::PlayLater(std::string state) {
  co_await engine::Seconds(kMotionDelay);
  for (auto& animator : animators)
    if (animator) animator->Play(state);
}

}  // namespace ember
