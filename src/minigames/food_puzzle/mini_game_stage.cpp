/*
 * Creates a level's foods in their frames, sets up its shelves, then checks each frame whether it
 * has ended. Initialize leaves the stage idle until StartLevel, and Update stops for good once
 * OnStageFinish has fired.
 */
#include "minigames/food_puzzle/mini_game_stage.h"

#include <algorithm>

#include "minigames/food_puzzle/frame_group.h"
#include "minigames/food_puzzle/item_frame.h"
#include "minigames/food_puzzle/puzzle_food.h"

namespace ember::MiniGame {

void MiniGameStage::Initialize(TouchEvent* touch, bool limit, float time,
                               const MiniGameHapticConfig& config) {
  isStart = false;
  isFinish = false;
  touchEvent = touch;
  finishCount = 0;
  doorOpenTime = 0.9f;
  isTimeLimit = limit;
  // A time of zero or less keeps the remainingTime already set on the stage.
  if (time > 0) remainingTime = time;
  engine::Transform* parent = foodsParent ? &foodsParent->transform() : &transform();
  for (const InitializeFoods& entry : initFoods) {
    engine::GameObject* copy = engine::Instantiate(entry.Food(), parent);
    auto* food = copy ? copy->GetComponent<PuzzleFood>() : nullptr;
    if (food) food->Initialize(touch, entry.Frame(), config);
  }
  for (auto& group : frameGroups)
    if (group) group->Initialize(config);
}

void MiniGameStage::Update() {
  if (!isStart || isFinish) return;
  if ((isTimeLimit && remainingTime <= 0) || finishCount == static_cast<int>(initFoods.size())) {
    isFinish = true;
    OnStageFinish.Invoke();
    return;
  }
  if (!isTimeLimit) return;
  // With 0.5 s frames the grace goes 0.9, 0.4, -0.1, so the second frame is the first to run the
  // clock.
  doorOpenTime -= engine::Time::deltaTime();
  if (doorOpenTime > 0) return;
  // Clamped so that listeners get 0, not a negative time; the finish follows on the next Update.
  remainingTime = std::max(0.0f, remainingTime - engine::Time::deltaTime());
  OnRemainingTime.Invoke(remainingTime);
}

}  // namespace ember::MiniGame
