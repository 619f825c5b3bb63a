/*
 * Keeps or removes the level's key on start, then moves a collected one to its slot. pickup
 * records the key at once and only sets up the flight; Update does nothing until then, carries the
 * key along a curve, and on arrival has ChestBonus unlock it and destroys the object.
 */
#include "progression/key_object.h"

#include "config/data_config.h"
#include "flow/global.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/render/camera.h"
#include "progression/bonus_rules.h"
#include "progression/chest_bonus.h"

namespace ember {

void KeyObject::Start() {
  // The swing scales with screen width: 318 wide gives -0.75, 636 gives -1.5.
  bending = engine::Vector3(engine::Screen::width() / DefaultResolution.x * -0.75f, 0, 0);
  bonus::KeyChance chance;
  chance.keysHeld = ChestBonus::KeysCollected();
  chance.level = Global::_curLevel;
  chance.latestKeyLevel = ChestBonus::LatestLevelReceivedKey();
  chance.disabled = DataConfig::Get_Disable_ChestBonus();
  chance.consecutive = DataConfig::Get_IsConsecutiveKeyAppearence();
  chance.rate = static_cast<float>(DataConfig::Get_KeyAppearenceRate());
  if (!bonus::KeyStays(chance, [] { return engine::Random::Range(0.0f, 100.0f); }))
    engine::Destroy(gameObject());
}

void KeyObject::pickup() {
  if (isPickedUp) return;
  isPickedUp = true;
  for (auto* collider : gameObject()->GetComponentsInChildren<engine::Collider>(true))
    engine::Destroy(collider);
  ChestBonus::SetLatestLevelReceivedKey(Global::_curLevel);
  ChestBonus::SetKeysCollected(ChestBonus::KeysCollected() + 1);

  transform().SetParent(nullptr, true);
  transform().SetLocalEulerAngles(engine::Vector3(55, 270, 90));
  // Taken after the key leaves its parent, so the flight is worked out in world space.
  start_ = transform().position();
  target_ = ChestBonus::instance ? ChestBonus::instance->GetKeyPoint(transform()) : start_;
  startTime_ = engine::Time::time();
  flying_ = true;
}

void KeyObject::Update() {
  if (!flying_) return;
  float t = std::clamp((engine::Time::time() - startTime_) / timeToTravel, 0.0f, 1.0f);
  // The sine is 0 at both ends and 1 halfway, so the path bows by the full bending at t = 0.5 and
  // still ends on the target.
  transform().SetPosition(start_ + (target_ - start_) * t +
                          bending * std::sin(engine::Mathf::PI * t));
  if (t < 1 && glm::length(transform().position() - target_) >= 0.01f) return;
  flying_ = false;
  if (ChestBonus::instance) ChestBonus::instance->unlockKey();
  engine::Destroy(gameObject());
}

}  // namespace ember
