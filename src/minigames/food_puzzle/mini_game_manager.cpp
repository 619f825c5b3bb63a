/*
 * Runs one puzzle level at a time from setup to removal. SettingLevel copies a stage template,
 * subscribes to the stage and then either waits for a touch or calls StartLevel directly. The
 * stage's events come back through RemainingTimeAction and LevelFinishAction, which update the
 * layers and pass the news on to the manager's own listeners. EndLevel must come before another
 * SettingLevel, which does not remove an earlier stage.
 */
#include "minigames/food_puzzle/mini_game_manager.h"

#include "flow/sound_manager.h"
#include "minigames/common/try_get_value_for_list.h"
#include "minigames/food_puzzle/how_to_play.h"
#include "minigames/food_puzzle/mini_game_stage.h"
#include "minigames/food_puzzle/moving_camera.h"
#include "platform/engine/fx/particle_system.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/text.h"

namespace ember::MiniGame {

namespace {

void SetAlpha(const engine::Ref<engine::ui::CanvasGroup>& group, float alpha) {
  if (group) group->alpha = alpha;
}

// Seconds left as the timer shows them: two decimals.
std::string TimeLabel(float seconds) {
  // The value is rounded, not cut off: 9.996 shows as 10.00.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", seconds);
  return buf;
}

}  // namespace

bool MiniGameManager::SettingLevel(int no, bool limit, float time, LevelType levelType) {
  // The layers are reset before the level is looked up, so a call that returns false still leaves
  // the fridge and the before-play layer showing.
  if (frige) frige->SetActive(true);
  SetAlpha(playingUI, 0);
  SetAlpha(beforePlayUI, 1);
  SetAlpha(howToPlayUI, 1);
  SetAlpha(clearUI, 0);
  SetAlpha(notClearUI, 0);
  if (howToPlay) howToPlay->SetText(limit);
  if (no - 1 < 0) return false;
  const PuzzleData& list = levelType == LevelType::Hard ? hardLevels : levels;
  const engine::Template* stageTemplate = nullptr;
  // Levels count from 1 and the list from 0, so level 1 reads element 0. A number past the end or
  // an empty entry fails here.
  if (!TryGetValueForList::TryGetValue(&list.levels, no - 1, stageTemplate) || !stageTemplate)
    return false;

  engine::GameObject* copy = engine::Instantiate(stageTemplate, &transform());
  auto* stage = copy ? copy->GetComponent<MiniGameStage>() : nullptr;
  if (!stage) {
    // A template without a stage component leaves no stray copy behind.
    if (copy) engine::Destroy(copy);
    return false;
  }
  // Set before StartLevel can run, since that returns early without an active level.
  activeLevel = stage;
  stage->Initialize(touchEvent.get(), limit, time, hapticConfig);

  engine::Ref<MiniGameManager> self(this);
  subscribedStage_ = stage;
  finishListener_ = stage->OnStageFinish.AddListener([self] {
    if (self) self->LevelFinishAction();
  });
  timeListener_ = stage->OnRemainingTime.AddListener([self](float t) {
    if (self) self->RemainingTimeAction(t);
  });

  if (movingCamera) movingCamera->Initialize();
  if (limit && touchEvent) {
    // A timed level starts at the next touch.
    if (startListener_) touchEvent->OnTouchEvent.RemoveListener(startListener_);
    startListener_ = touchEvent->OnTouchEvent.AddListener([self](TouchEvent::TouchInfo info) {
      if (self) self->StartLevel(info);
    });
  } else {
    // An untimed level, or one with no touch source to wait for, starts at once through the same
    // path as a press.
    StartLevel(TouchEvent::TouchInfo::Began);
  }
  return true;
}

void MiniGameManager::StartLevel(TouchEvent::TouchInfo info) {
  if (info != TouchEvent::TouchInfo::Began || !activeLevel) return;
  bool timed = activeLevel->IsTimeLimit();
  SetAlpha(beforePlayUI, 0);
  // A timed level swaps the caption for the timer; an untimed one keeps the caption while playing.
  SetAlpha(howToPlayUI, timed ? 0.0f : 1.0f);
  SetAlpha(playingUI, timed ? 1.0f : 0.0f);
  if (timeText) timeText->text = TimeLabel(activeLevel->RemainingTime());
  if (movingCamera) movingCamera->StartCoroutine(movingCamera->MovingPlayingPos(activeLevel));
  // The start listener removes itself, so later presses do not start the level again.
  if (startListener_ && touchEvent) touchEvent->OnTouchEvent.RemoveListener(startListener_);
  startListener_ = 0;
}

void MiniGameManager::RemainingTimeAction(float time) {
  if (timeText) timeText->text = TimeLabel(time);
  OnRemainingTime.Invoke(time);
}

void MiniGameManager::LevelFinishAction() {
  // Listeners run before the result is read below. One that called EndLevel here would clear
  // activeLevel, and a won level would then read 0 seconds and show as not cleared.
  OnLevelFinish.Invoke();
  SetAlpha(howToPlayUI, 0);
  bool cleared = GetRemainingTime() > 0;
  SetAlpha(cleared ? clearUI : notClearUI, 1);
  if (SoundManager::instance) {
    if (cleared)
      SoundManager::instance->PlaySound_FoodPuzzle_clear();
    else
      SoundManager::instance->PlaySound_FoodPuzzle_timeout();
  }
  if (movingCamera)
    movingCamera->StartCoroutine(movingCamera->MovingEndedPos(finishEffect, cleared));
}

float MiniGameManager::GetRemainingTime() const {
  return activeLevel ? activeLevel->RemainingTime() : 0.0f;
}

void MiniGameManager::Unsubscribe() {
  // The Ref is empty if the stage is already gone, and the ids are cleared or guarded by it, so a
  // second call does nothing.
  if (MiniGameStage* stage = subscribedStage_.get()) {
    stage->OnStageFinish.RemoveListener(finishListener_);
    stage->OnRemainingTime.RemoveListener(timeListener_);
  }
  subscribedStage_ = nullptr;
  if (startListener_ && touchEvent) touchEvent->OnTouchEvent.RemoveListener(startListener_);
  startListener_ = 0;
}

void MiniGameManager::EndLevel() {
  if (!activeLevel) return;
  Unsubscribe();
  engine::Destroy(activeLevel->gameObject());
  activeLevel = nullptr;
  if (movingCamera) {
    // Camera moves still running are stopped before the reset, or they would pull the camera away
    // from it again.
    movingCamera->StopAllCoroutines();
    movingCamera->BackPos();
  }
  if (frige) frige->SetActive(false);
}

void MiniGameManager::OnDestroy() {
  Unsubscribe();
}

}  // namespace ember::MiniGame
