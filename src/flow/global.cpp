/*
 * Small helpers for scene loading, text resources, delayed calls and haptics, plus the reset of
 * the cached level values. The reset is hooked to the world, so values of one run do not leak into
 * the next.
 */
#include "flow/global.h"

#include "flow/data.h"
#include "platform/engine/resources.h"
#include "platform/engine/world.h"
#include "platform/services/haptics.h"

namespace {
const int kResetHook = engine::World::AddResetHook([] { Global::Reset(); });
}  // namespace

void Global::LoadScene(std::string_view scene) {
  if (scene.empty())
    engine::SceneManager::ReloadActiveScene();
  else
    engine::SceneManager::LoadScene(scene);
}

std::string Global::LoadResourceTextfile(std::string_view path) {
  return engine::Resources::LoadText(path).value_or("");
}

// The callback is taken by value, so the coroutine keeps its own copy during the wait.
engine::Task Global::Delay(float seconds, std::function<void()> callback) {
  co_await engine::Seconds(seconds);
  if (callback) callback();
}

void Global::VibrationHaptic(int TypeNum) {
  // Asks the store, not the cached Global::_isVibrationOn.
  if (!Data::isVibrationOn()) return;
  auto kind = TypeNum >= 1 && TypeNum <= 6 ? static_cast<services::HapticKind>(TypeNum)
                                           : services::HapticKind::Selection;
  services::HapticsService::Get().Play(kind);
}

void Global::Reset() {
  _isSoundOn = true;
  _isVibrationOn = true;
  _curLevel = 1;
  _curVipLevel = 1;
}
