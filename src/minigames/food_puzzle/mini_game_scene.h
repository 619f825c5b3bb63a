// The controller of the food puzzle's process object: sets up the level its
// counter names (with the time limit and the level type of the tuning
// values), and when the puzzle finishes advances the counter, reports the
// step, and opens the result panel, the time-out retry, or hands back.
#pragma once

#include "minigames/food_puzzle/mini_game_manager.h"
#include "platform/engine/engine.h"

namespace ember::MiniGame {

class MiniGameScene : public engine::Component {
 public:
  static inline engine::Ref<MiniGameScene> instance;

  engine::Ref<MiniGameManager> miniGameManager;  // the puzzle it drives
  bool Timelimit = false;                        // the puzzle is timed
  float TimelimitSeconds = 30;                   // its time limit
  float remaining_time = 0;                      // last remaining time the puzzle reported

  // The stored "FoodPuzzle_Level", default 1.
  static int activeLevel();
  static void SetactiveLevel(int level);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void finish();
  void remainingTime(float time);
  void NextScene();
  void Debug_NextStage() { NextScene(); }
  // The time-out retry: the panel closes, the level goes and, once it is gone,
  // the next one is set up.
  void Retry();

 private:
  void SetUpLevel();
  engine::Task SetUpAfterTheOldLevel();
  void Unsubscribe();
  int finishListener_ = 0, timeListener_ = 0;
};

}  // namespace ember::MiniGame
