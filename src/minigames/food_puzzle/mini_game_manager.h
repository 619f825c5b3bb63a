// The food puzzle inside the fridge: sets up a level from the normal or the
// hard list, starts it (at the first touch on a timed level), shows the
// before-play, how-to-play, timer and cleared / not-cleared layers, and tells
// its controller when the level has finished.
#pragma once

#include <cstdint>
#include <vector>

#include "minigames/common/touch_event.h"
#include "minigames/food_puzzle/haptic_config.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/ui_event.h"

namespace engine {
class ParticleSystem;
}
namespace engine::ui {
class CanvasGroup;
class Text;
}  // namespace engine::ui

namespace ember::MiniGame {

class HowToPlay;
class MiniGameStage;
class MovingCamera;

// The stage templates of one list: level n is element n - 1.
struct PuzzleData {
  std::vector<const engine::Template*> levels;
};

class MiniGameManager : public engine::Component {
 public:
  enum class LevelType : int32_t { Normal = 0, Hard = 1 };
  using MiniGameHapticConfig = ember::MiniGame::MiniGameHapticConfig;

  PuzzleData levels;      // the normal levels
  PuzzleData hardLevels;  // the hard levels
  engine::Ref<TouchEvent> touchEvent;
  engine::Ref<MovingCamera> movingCamera;
  engine::Ref<engine::GameObject> frige;              // the fridge, shown while a level is set up
  engine::Ref<engine::ui::CanvasGroup> beforePlayUI;  // before the level starts
  engine::Ref<engine::ui::CanvasGroup> howToPlayUI;   // the how-to-play caption
  engine::Ref<HowToPlay> howToPlay;
  engine::Ref<engine::ui::CanvasGroup> playingUI;   // the timer of a timed level
  engine::Ref<engine::ui::CanvasGroup> clearUI;     // the level is won
  engine::Ref<engine::ui::CanvasGroup> notClearUI;  // the time ran out
  engine::Ref<engine::ui::Text> timeText;
  engine::Ref<engine::ParticleSystem> finishEffect;  // played when the level is won
  MiniGameHapticConfig hapticConfig;
  engine::Ref<MiniGameStage> activeLevel;      // the live stage copy
  engine::ui::UIEvent<> OnLevelFinish;         // once per stage
  engine::ui::UIEvent<float> OnRemainingTime;  // each new remaining time

  // Sets up level `no` (1-based) of the list; false when there is no such level.
  bool SettingLevel(int no, bool limit, float time, LevelType levelType);
  // Removes the live stage (before a retry).
  void EndLevel();
  float GetRemainingTime() const;

  void StartLevel(TouchEvent::TouchInfo info);
  void LevelFinishAction();
  void RemainingTimeAction(float time);

  void OnDestroy() override;

 private:
  void Unsubscribe();
  int startListener_ = 0;
  int finishListener_ = 0, timeListener_ = 0;
  engine::Ref<MiniGameStage> subscribedStage_;
};

}  // namespace ember::MiniGame
