/*
 * Moves one coin from where it was created to endPosition along a sideways bend, timed from Awake,
 * then replays the icon's animation and destroys itself.
 */
#include "progression/coin_animation.h"

#include "platform/engine/anim/animator.h"
#include "platform/engine/ui/text.h"
#include "progression/ui_coin.h"

namespace ember {

engine::Vector3 CoinAnimation::PositionAt(const engine::Vector3& start, const engine::Vector3& end,
                                          const engine::Vector3& bending, float t) {
  // The sine is 0 at both ends and 1 half way, so the bend shifts the middle of the flight and
  // leaves start and end in place.
  return start + (end - start) * t + bending * std::sin(engine::Mathf::PI * t);
}

void CoinAnimation::Awake() {
  timeToTravel = engine::Random::Range(0.5f, 0.85f);
  if (UICoin::instance && UICoin::instance->TextCoin)
    if (auto* icon = UICoin::instance->TextCoin->transform().parent())
      anim = icon->gameObject()->GetComponent<engine::Animator>();
  startPosition = transform().position();
  int k = engine::Random::Range(-60, 60);
  // The swing scales with screen width: at 636 pixels, k = 30 gives 636 / 318 × 30 = 60.
  bending = {engine::Screen::width() / DefaultResolution.x * k, 0, 0};
  startTime_ = engine::Time::time();
}

void CoinAnimation::Update() {
  float now = engine::Time::time();
  float t = engine::Mathf::Clamp01((now - startTime_) / timeToTravel);
  transform().SetPosition(PositionAt(startPosition, endPosition, bending, t));
  bool arrived = now >= startTime_ + timeToTravel ||
                 engine::Vec3::Distance(transform().position(), endPosition) < 0.01f;
  if (!arrived) return;
  if (anim) anim->Play("coin animation", 0, 0.0f);
  engine::Destroy(gameObject());
}

}  // namespace ember
