#include "grill/emotion.h"

namespace ember {

void Emotion::BackToPosition(engine::Vector3 target) {
  target_ = target;
  flying_ = true;
}

void Emotion::Update() {
  if (!flying_) return;
  engine::Vector3 position = transform().position();
  if (engine::Vec3::Distance(position, target_) < kArriveDistance) {
    flying_ = false;
    engine::Destroy(gameObject());
    return;
  }
  // Each frame covers a share of what is left, so the icon eases in.
  float share = engine::Mathf::Clamp01(2.0f * engine::Time::smoothDeltaTime());
  transform().SetPosition(position + (target_ - position) * share);
}

}  // namespace ember
