/*
 * Keeps the state of one level: Initialize resets it, the base StartLevel lets the countdown run,
 * and Update ends it at zero.
 */
#include "minigames/common/game_stage_base.h"

#include <algorithm>

namespace ember::MiniGame {

void GameStageBase::Update() {
  if (!isStart || isFinish || !isTimeLimit) return;
  // Zero is reported one Update before the finish fires.
  if (remainingTime <= 0) {
    isFinish = true;
    OnStageFinish().Invoke();
    return;
  }
  remainingTime = std::max(0.0f, remainingTime - engine::Time::deltaTime());
  OnRemainingTime().Invoke(remainingTime);
}

void GameStageBase::Initialize(TouchEvent* touch, bool limit, float time,
                               const MiniGameHapticConfig&) {
  touchEvent = touch;
  isStart = false;
  isFinish = false;
  isTimeLimit = limit;
  if (time > 0) remainingTime = time;
}

}  // namespace ember::MiniGame
