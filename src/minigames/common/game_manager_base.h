// The manager of a mini-game's levels: builds the level a number names from
// its level templates, starts it (at once, or on the first touch when it is
// timed), shows its countdown and passes its finish on to whoever listens.
#pragma once

#include <memory>

#include "minigames/common/game_stage_base.h"
#include "minigames/common/level_data_base.h"
#include "minigames/common/mini_game_haptic_config.h"
#include "minigames/common/touch_event.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/ui_event.h"

namespace engine::ui {
class Text;
}

namespace ember::MiniGame {

class GameManagerBase : public engine::Component {
 public:
  using TouchInfo = TouchEvent::TouchInfo;

  std::shared_ptr<LevelDataBase> levels;   // the level templates
  engine::Ref<TouchEvent> touchEvent;      // the pointer source
  engine::Ref<engine::ui::Text> timeText;  // remaining-time display (optional)
  MiniGameHapticConfig hapticConfig;
  engine::Ref<GameStageBase> activeLevel;  // the live level copy
  engine::ui::UIEvent<> OnLevelFinish;
  engine::ui::UIEvent<float> OnRemainingTime;

  // Builds level `no` (1-based) under this manager; false when there is none.
  virtual bool SettingLevel(int no, bool limit, float time);
  virtual void StartLevel(TouchInfo info);
  virtual float GetRemainingTime() const;
  // Removes the live level.
  virtual void EndLevel();
  virtual void LevelFinishAction() { OnLevelFinish.Invoke(); }
  virtual void RemainingTimeAction(float value);

  void OnDestroy() override;

 protected:
  // The level template at `no`, or null when the number names none.
  const engine::Template* LevelTemplate(int no) const;
  // Creates the level copy under this manager and remembers it.
  GameStageBase* CreateLevel(const engine::Template& source);
  // Listens to the live level's finish and countdown.
  void SubscribeLevel();
  void UnsubscribeLevel();
  void SubscribeStart();
  void UnsubscribeStart();
  void ShowTime(float seconds);

 private:
  int finishListener_ = 0;
  int timeListener_ = 0;
  int startListener_ = 0;
  engine::Ref<GameStageBase> subscribed_;  // the level the listeners are on
};

}  // namespace ember::MiniGame
