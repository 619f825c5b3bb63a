// One level of the puzzle: its shelves, the foods with their starting frames,
// and the clock. It finishes once every food sits in a completed shelf, or,
// on a timed level, when the time has run out.
#pragma once

#include <vector>

#include "minigames/common/touch_event.h"
#include "minigames/food_puzzle/haptic_config.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/ui_event.h"

namespace ember::MiniGame {

class FrameGroup;
class ItemFrame;

class MiniGameStage : public engine::Component {
 public:
  struct InitializeFoods {
    const engine::Template* food = nullptr;  // the food to create
    engine::Ref<ItemFrame> itemFrame;        // where it starts
    const engine::Template* Food() const { return food; }
    ItemFrame* Frame() const { return itemFrame.get(); }
  };

  std::vector<InitializeFoods> initFoods;
  bool isTimeLimit = true;
  float remainingTime = 30;                     // seconds left
  engine::Ref<engine::GameObject> foodsParent;  // where the foods are created
  std::vector<engine::Ref<FrameGroup>> frameGroups;
  engine::Ref<TouchEvent> touchEvent;
  int finishCount = 0;        // foods sitting in completed shelves
  float doorOpenTime = 0.9f;  // grace before the clock runs
  bool isStart = false;
  bool isFinish = false;
  engine::ui::UIEvent<> OnStageFinish;         // once
  engine::ui::UIEvent<float> OnRemainingTime;  // each new remaining time

  bool IsTimeLimit() const { return isTimeLimit; }
  float RemainingTime() const { return remainingTime; }
  int FinishCount() const { return finishCount; }

  void Initialize(TouchEvent* touch, bool limit, float time, const MiniGameHapticConfig& config);
  void StartLevel() { isStart = true; }
  void Update() override;
};

}  // namespace ember::MiniGame
