/*
 * Keeps the cut count of one level: with maxCut 5, the second cut returns 0.4 and the fifth
 * returns 1 and raises OnCutMax.
 */
#include "minigames/cutting_food/game_stage.h"

#include <algorithm>

namespace ember::MiniGame::CutFood {

engine::Transform* GameStage::BoardStartPos() const {
  return boardStartPos ? &boardStartPos->transform() : nullptr;
}

engine::Transform* GameStage::BoardFinishPos() const {
  return boradFinishPos ? &boradFinishPos->transform() : nullptr;
}

void GameStage::Initialize(TouchEvent* touch, int cutCount) {
  touchEvent = touch;
  isStart = false;
  isFinish = false;
  isTimeLimit = false;
  cut = 0;
  if (cutCount > 0) maxCut = cutCount;
}

float GameStage::AddCut() {
  if (isFinish) return 1;
  ++cut;
  if (cut >= maxCut) {
    // Set before the event goes out, so a cut made by a listener, or any later one, returns 1
    // uncounted.
    isFinish = true;
    OnCutMax.Invoke();
  }
  return std::min(static_cast<float>(cut) / static_cast<float>(std::max(maxCut, 1)), 1.0f);
}

}  // namespace ember::MiniGame::CutFood
