// The washing-up mini-game's controller and level loader: picks the level of
// the persisted counter from the "WashingUp_Levels" table, creates its dishes,
// and when the dishes are clean runs the mini-game finish sequence.
#pragma once

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/ui/ui_event.h"

namespace ember {

// Creates the level's dishes and tells when they are clean.
class WashingUpManager : public engine::Component {
 public:
  static inline engine::Ref<WashingUpManager> instance;

  engine::ui::UIEvent<> OnLevelFinish;  // once, when the level is won

  // Creates "WashingUp_Levels/" + levelName under the process root; false
  // (with a warning) when there is no such template.
  bool WashingUpLoadLevel(const std::string& levelName);

  void Awake() override;
};

class WashingUpScene : public engine::Component {
 public:
  static inline engine::Ref<WashingUpScene> instance;

  // Played when the table or its line for the counter is missing or damaged.
  std::string DefaultLevelName = "Level1";

  // The stored "WashingUp_Level" (default 1); every write is saved at once.
  static int CurrentWashingUpLevel();
  static void SetCurrentWashingUpLevel(int level);

  // The level name of a table line's first value, trimmed; empty when unusable.
  static std::string LevelNameFor(int level);

  void finish();
  void NextScene();
  void Debug_NextStage() { NextScene(); }

  int levelCount() const { return levelCount_; }

  void Awake() override;
  void Start() override;

 private:
  int levelCount_ = 1;  // lines of the table when the level was set up
  bool finished_ = false;
};

}  // namespace ember
