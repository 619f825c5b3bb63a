/*
 * Steps through the washing-up levels by storing a level number and loading the scene again, so
 * the reloaded scene picks its level up from the store. CurrentLevel, noted in Start, tells
 * whether the level was finished since.
 */
#include "debug/washing_up_debug.h"

#include <algorithm>

#include "debug/ui_debug.h"
#include "flow/csv_util.h"
#include "flow/global.h"
#include "minigames/washing_up/washing_up_scene.h"

namespace ember {

namespace {

void Show(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

}  // namespace

void WashingUpDebug::Start() {
  if (!UIDebug::enabled) Show(gameObject()->GetChild(0), false);
  CurrentLevel = WashingUpScene::CurrentWashingUpLevel();
}

void WashingUpDebug::showDebug() {
  isShowing = true;
  Show(gameObject()->GetChild(1), true);
}

void WashingUpDebug::closeDebug() {
  isShowing = false;
  Show(gameObject()->GetChild(1), false);
}

bool WashingUpDebug::isChangedLevel() const {
  return WashingUpScene::CurrentWashingUpLevel() != CurrentLevel;
}

int WashingUpDebug::LevelCount() {
  if (!CsvUtil2::parse("WashingUp_Levels")) return 1;
  return std::max(1, CsvUtil2::getLevelCount());
}

void WashingUpDebug::nextLevel() {
  // A finished level has already advanced the stored one: play that.
  if (!isChangedLevel()) {
    // Past the last level the stepping wraps round: with 20 levels, 20 leads to 1.
    int level = WashingUpScene::CurrentWashingUpLevel();
    WashingUpScene::SetCurrentWashingUpLevel(level >= LevelCount() ? 1 : level + 1);
  }
  Reload();
}

void WashingUpDebug::prevLevel() {
  // Steps back from the level on screen, not from the stored one. Started at 5 and unfinished: 5 -
  // 1 = 4; finished, the store holds 6: 6 - 1 - 1 = 4.
  int level = WashingUpScene::CurrentWashingUpLevel() - 1 - (isChangedLevel() ? 1 : 0);
  WashingUpScene::SetCurrentWashingUpLevel(std::max(1, level));
  Reload();
}

void WashingUpDebug::selectLevel(const std::string& text) {
  int level = ReadCellInt(text).value_or(0);
  // With 20 levels, "99" gives 20 and "abc" gives 1. LevelCount never falls below 1, which
  // std::clamp needs for its bounds.
  WashingUpScene::SetCurrentWashingUpLevel(std::clamp(level, 1, LevelCount()));
  Reload();
}

void WashingUpDebug::resetLevel() {
  Reload();
}

void WashingUpDebug::clearGameData() {
  WashingUpScene::SetCurrentWashingUpLevel(1);
  Reload();
}

void WashingUpDebug::Reload() {
  Global::LoadScene(kScene);
}

}  // namespace ember
