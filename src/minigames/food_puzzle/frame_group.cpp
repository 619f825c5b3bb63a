/*
 * Decides when a shelf is complete and plays its success wave. Initialize collects the frames and
 * must run before CheckFoods, which compares their foods and, on success, credits the stage once
 * and starts SuccessFood.
 */
#include "minigames/food_puzzle/frame_group.h"

#include "flow/sound_manager.h"
#include "minigames/food_puzzle/item_frame.h"
#include "minigames/food_puzzle/mini_game_stage.h"
#include "minigames/food_puzzle/puzzle_food.h"

namespace ember::MiniGame {

void FrameGroup::Initialize(const MiniGameHapticConfig& config) {
  itemFrames.clear();
  for (ItemFrame* frame : GetComponentsInChildren<ItemFrame>(true)) itemFrames.emplace_back(frame);
  checkCount = static_cast<int>(itemFrames.size());
  isFinish = false;
  finishHaptic = config.finish;
}

void FrameGroup::CheckFoods() {
  if (isFinish) return;
  // The shelf's kind is that of the first food on it, in frame order.
  int reference = 0;
  for (auto& frame : itemFrames) {
    if (frame && frame->SetFood()) {
      reference = frame->SetFood()->FoodId();
      break;
    }
  }
  // An id of 0 counts as no food, so such a shelf cannot complete.
  if (reference == 0) return;
  int count = 0;
  for (auto& frame : itemFrames)
    if (frame && frame->SetFood() && frame->SetFood()->FoodId() == reference) ++count;
  // An empty frame or another kind keeps the count short: ids 3 and 3 complete a shelf of two,
  // while 3 and 5 give just 1.
  if (count != checkCount) return;
  StartCoroutine(SuccessFood());
  if (miniGameStage) miniGameStage->finishCount += checkCount;
  isFinish = true;
  PlayHaptic(finishHaptic);
  if (SoundManager::instance) SoundManager::instance->PlaySound_FoodPuzzle_shelf();
}

engine::Task FrameGroup::SuccessFood() {
  for (size_t i = 0; i < itemFrames.size(); ++i) {
    ItemFrame* frame = itemFrames[i].get();
    // Each food runs its own Finish, so the wave does not wait for it. An empty frame still takes
    // its turn's delay.
    if (PuzzleFood* food = frame ? frame->SetFood() : nullptr) food->StartCoroutine(food->Finish());
    co_await engine::Seconds(waveDuration);
  }
}

}  // namespace ember::MiniGame
