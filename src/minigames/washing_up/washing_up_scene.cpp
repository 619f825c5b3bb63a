/*
 * Chooses the washing-up level from a saved counter and a table, builds it and runs the ending.
 * WashingUpScene's Start subscribes to the manager's OnLevelFinish, parses the table, looks up the
 * level's name and has WashingUpManager build it. When CheckWell raises that event, finish runs
 * the finish sequence, which is given NextScene as its closing step. The manager's instance must
 * be set before Start, as it is in Awake, or no level is built.
 */
#include "minigames/washing_up/washing_up_scene.h"

#include "flow/csv_util.h"
#include "minigames/common/mini_game_finish.h"
#include "minigames/common/mini_game_ui_canvas.h"
#include "platform/engine/prefs/prefs.h"
#include "platform/engine/text.h"

namespace ember {

namespace {
// Both instances are static and would otherwise keep their values from one run to the next.
const int kResetHook = engine::World::AddResetHook([] {
  WashingUpManager::instance = nullptr;
  WashingUpScene::instance = nullptr;
});

constexpr const char* kCounterKey = "WashingUp_Level";
constexpr const char* kTable = "WashingUp_Levels";

}  // namespace

void WashingUpManager::Awake() {
  instance = this;
}

bool WashingUpManager::WashingUpLoadLevel(const std::string& levelName) {
  const engine::Template* level = engine::Resources::LoadTemplate("WashingUp_Levels/" + levelName);
  if (!level) {
    engine::Debug::LogWarning("This level was not found " + levelName);
    return false;
  }
  // Built at its own position and rotation, under the process object.
  engine::GameObject* go = engine::Instantiate(level, transform().root());
  return go != nullptr;
}

int WashingUpScene::CurrentWashingUpLevel() {
  // Levels are numbered from 1, which is also the value for a player with nothing saved yet.
  return engine::PlayerPrefs::GetInt(kCounterKey, 1);
}

void WashingUpScene::SetCurrentWashingUpLevel(int level) {
  engine::PlayerPrefs::SetInt(kCounterKey, level);
  engine::PlayerPrefs::Save();
}

std::string WashingUpScene::LevelNameFor(int level) {
  // Needs the table parsed beforehand, so Start calls this only when parse succeeded. A missing or
  // blank line gives an empty name, which Start treats as not usable.
  const auto* line = CsvUtil2::find("level " + std::to_string(level));
  if (!line || line->empty()) return "";
  return std::string(engine::TrimSpace((*line)[0]));
}

void WashingUpScene::Awake() {
  instance = this;
}

void WashingUpScene::Start() {
  // The listener tests this reference before using it, so an event raised after the scene object
  // has gone does nothing.
  engine::Ref<WashingUpScene> self(this);
  if (WashingUpManager::instance)
    WashingUpManager::instance->OnLevelFinish.AddListener([self] {
      if (self) self->finish();
    });

  // A missing table, or no usable line for the counter, plays level 1 (or the
  // built-in level) with one warning: the player is never left without dishes.
  bool parsed = CsvUtil2::parse(kTable);
  // Kept at 1 or more, because finish passes it on as the last level's number even when the table
  // is missing or empty.
  levelCount_ = parsed ? std::max(1, CsvUtil2::getLevelCount()) : 1;
  int level = CurrentWashingUpLevel();
  std::string name = parsed ? LevelNameFor(level) : "";
  if (name.empty()) {
    std::string first = parsed ? LevelNameFor(1) : "";
    engine::Debug::LogWarning(
        parsed ? engine::Str("WashingUp_Levels has no usable line for level ", level,
                             "; playing level 1")
               : std::string("WashingUp_Levels is missing; playing the built-in level"));
    // The counter is saved back as 1: with ten levels and a counter of 12, level 1 is played and
    // the next start finds a usable number.
    SetCurrentWashingUpLevel(1);
    name = first.empty() ? DefaultLevelName : first;
  }
  if (!WashingUpManager::instance) return;
  // A named level that cannot be built is replaced by the built-in one. The name test avoids a
  // second try at the same template.
  if (!WashingUpManager::instance->WashingUpLoadLevel(name) && name != DefaultLevelName)
    WashingUpManager::instance->WashingUpLoadLevel(DefaultLevelName);
}

void WashingUpScene::finish() {
  if (finished_) return;
  finished_ = true;
  // A copy is changed, so the shared row keeps its own lastLevel.
  FinishRow row = kWashingUpFinish;
  row.lastLevel = levelCount_;
  engine::Ref<WashingUpScene> self(this);
  RunFinishSequence(*this, MiniGameUICanvas::instance, row, [self] {
    if (self) self->NextScene();
  });
}

void WashingUpScene::NextScene() {
  // The qualifier is needed: a plain NextScene would name this method itself and not the shared
  // function.
  ember::NextScene(transform().root()->gameObject());
}

}  // namespace ember
