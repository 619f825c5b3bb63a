// A shelf of frames. It is complete once every frame holds a food of one
// kind: its foods pop one after another, lock, and count as finished.
#pragma once

#include <vector>

#include "minigames/food_puzzle/haptic_config.h"
#include "platform/engine/engine.h"

namespace ember::MiniGame {

class ItemFrame;
class MiniGameStage;

class FrameGroup : public engine::Component {
 public:
  engine::Ref<MiniGameStage> miniGameStage;        // the stage the shelf belongs to
  float waveDuration = 0.2f;                       // seconds between two foods' pops
  std::vector<engine::Ref<ItemFrame>> itemFrames;  // its frames, in hierarchy order
  int checkCount = 2;                              // frames of the shelf
  bool isFinish = false;                           // complete (never reopens)
  services::HapticKind finishHaptic = services::HapticKind::Success;

  void Initialize(const MiniGameHapticConfig& config);
  void CheckFoods();
  engine::Task SuccessFood();
};

}  // namespace ember::MiniGame
