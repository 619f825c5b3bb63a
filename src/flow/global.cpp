#include "flow/global.h"

#include "flow/data.h"
#include "platform/engine/resources.h"
#include "platform/engine/world.h"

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

engine::Task Global::Delay(float seconds, std::function<void()> callback) {
  co_await engine::Seconds(seconds);
  if (callback) callback();
}

void Global::VibrationHaptic(int TypeNum) {
  if (!Data::isVibrationOn()) return;
  if (hapticPlayer) hapticPlayer(TypeNum);
}

void Global::Reset() {
  _isSoundOn = true;
  _isVibrationOn = true;
  _curLevel = 1;
  _curVipLevel = 1;
  hapticPlayer = nullptr;
}
