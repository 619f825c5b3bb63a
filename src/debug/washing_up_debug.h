// The level stepper of the stand-alone washing-up scene: a tester steps, picks
// or replays the washing-up levels without playing the restaurant around them.
// Child 0 is the button that opens it, child 1 its dialog. Only a run started
// with --debug reaches the scene (from the tuning panel); elsewhere the button
// hides on the first frame.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/engine.h"

namespace ember {

class WashingUpDebug : public engine::Component {
 public:
  static constexpr std::string_view kScene = "WashingUpScene";

  bool isShowing = false;
  int CurrentLevel = 1;  // the stored washing-up level when the scene started

  void showDebug();
  void closeDebug();
  // Each stores the level to play and loads the scene again.
  void nextLevel();
  void prevLevel();
  void selectLevel(const std::string& text);  // unreadable text counts as 0
  void resetLevel();
  void clearGameData();
  // The stored level has moved on since the scene started (a level was finished).
  bool isChangedLevel() const;

  void Start() override;

 private:
  static int LevelCount();  // lines of the washing-up table, at least 1
  void Reload();
};

}  // namespace ember
