/*
 * Takes one level at a time from template to removal. SettingLevel builds the copy, initializes it
 * and listens to its events, then starts it or waits for a touch. While it lives, its countdown
 * and finish are passed on through this manager's own events, until EndLevel unhooks and destroys
 * it.
 */
#include "minigames/common/game_manager_base.h"

#include <cstdio>

#include "minigames/common/try_get_value_for_list.h"
#include "platform/engine/ui/text.h"

namespace ember::MiniGame {

const engine::Template* GameManagerBase::LevelTemplate(int no) const {
  const engine::Template* source = nullptr;
  // Level 1 is entry 0, so zero and negative numbers are refused before the lookup.
  if (no - 1 < 0 || !levels) return nullptr;
  if (!TryGetValueForList::TryGetValue(&levels->Levels(), no - 1, source)) return nullptr;
  return source;
}

// Replaces activeLevel without destroying the level before it, so EndLevel has to come first.
GameStageBase* GameManagerBase::CreateLevel(const engine::Template& source) {
  engine::GameObject* copy = engine::Instantiate(&source, &transform());
  GameStageBase* stage = copy ? copy->GetComponent<GameStageBase>() : nullptr;
  activeLevel = stage;
  return stage;
}

bool GameManagerBase::SettingLevel(int no, bool limit, float time) {
  const engine::Template* source = LevelTemplate(no);
  if (!source) return false;
  GameStageBase* stage = CreateLevel(*source);
  if (!stage) return false;
  stage->Initialize(touchEvent.get(), limit, time, hapticConfig);
  // Listening comes before the start, so nothing the stage raises while starting is missed.
  SubscribeLevel();
  // An untimed level passes Began by hand, since StartLevel ignores any other touch phase.
  if (limit)
    SubscribeStart();
  else
    StartLevel(TouchInfo::Began);
  return true;
}

void GameManagerBase::StartLevel(TouchInfo info) {
  if (info != TouchInfo::Began || !activeLevel) return;
  ShowTime(GetRemainingTime());
  activeLevel->StartLevel();
  // Later touches must not start the running level again.
  UnsubscribeStart();
}

float GameManagerBase::GetRemainingTime() const {
  return activeLevel ? activeLevel->RemainingTime() : 0;
}

void GameManagerBase::EndLevel() {
  UnsubscribeLevel();
  UnsubscribeStart();
  if (activeLevel) engine::Destroy(activeLevel->gameObject());
  activeLevel = nullptr;
}

void GameManagerBase::RemainingTimeAction(float value) {
  ShowTime(value);
  OnRemainingTime.Invoke(value);
}

void GameManagerBase::OnDestroy() {
  UnsubscribeLevel();
  UnsubscribeStart();
}

void GameManagerBase::SubscribeLevel() {
  UnsubscribeLevel();
  if (!activeLevel) return;
  // The listeners hold a Ref and test it, so a call after this manager is gone does nothing.
  engine::Ref<GameManagerBase> self(this);
  finishListener_ = activeLevel->OnStageFinish().AddListener([self] {
    if (self) self->LevelFinishAction();
  });
  timeListener_ = activeLevel->OnRemainingTime().AddListener([self](float v) {
    if (self) self->RemainingTimeAction(v);
  });
  subscribed_ = activeLevel;
}

// Works on subscribed_, not activeLevel: after CreateLevel the latter is already the new stage,
// while the listener ids still belong to the old one.
void GameManagerBase::UnsubscribeLevel() {
  if (GameStageBase* stage = subscribed_.get()) {
    stage->OnStageFinish().RemoveListener(finishListener_);
    stage->OnRemainingTime().RemoveListener(timeListener_);
  }
  subscribed_ = nullptr;
  finishListener_ = timeListener_ = 0;
}

void GameManagerBase::SubscribeStart() {
  UnsubscribeStart();
  if (!touchEvent) return;
  engine::Ref<GameManagerBase> self(this);
  startListener_ = touchEvent->OnTouchEvent.AddListener([self](TouchInfo info) {
    if (self) self->StartLevel(info);
  });
}

void GameManagerBase::UnsubscribeStart() {
  // An id of 0 means no listener is held, so repeated calls do nothing.
  if (startListener_ && touchEvent) touchEvent->OnTouchEvent.RemoveListener(startListener_);
  startListener_ = 0;
}

void GameManagerBase::ShowTime(float seconds) {
  if (!timeText) return;
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", seconds);
  timeText->text = text;
}

}  // namespace ember::MiniGame
