// One level of a mini-game: started by its manager, optionally timed, and
// finished once; the manager listens to its finish and its countdown.
#pragma once

#include "minigames/common/mini_game_haptic_config.h"
#include "minigames/common/touch_event.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/ui_event.h"

namespace ember::MiniGame {

class GameStageBase : public engine::Component {
 public:
  bool isTimeLimit = true;   // the level counts down
  float remainingTime = 30;  // seconds left on the countdown
  engine::Ref<TouchEvent> touchEvent;
  bool isStart = false;
  bool isFinish = false;

  virtual bool IsTimeLimit() const { return isTimeLimit; }
  virtual float RemainingTime() const { return remainingTime; }
  // Fired once when the level is over.
  virtual engine::ui::UIEvent<>& OnStageFinish() { return onStageFinish_; }
  // Fired every frame of the countdown with the seconds left.
  virtual engine::ui::UIEvent<float>& OnRemainingTime() { return onRemainingTime_; }

  void Update() override;
  virtual void Initialize(TouchEvent* touch, bool limit, float time,
                          const MiniGameHapticConfig& haptics);
  virtual void StartLevel() { isStart = true; }

 private:
  engine::ui::UIEvent<> onStageFinish_;
  engine::ui::UIEvent<float> onRemainingTime_;
};

}  // namespace ember::MiniGame
