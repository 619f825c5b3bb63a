// Measures how clean the level's dishes are: while the finger is held it counts
// the washed texels of each changed dish's paint layer, one vertical strip per
// frame, and moves the display's bar by the washed share plus a bonus for the
// time spent spraying. At the clear point the dirt fades, the sparkle plays
// and the level is won.
#pragma once

#include <vector>

#include "minigames/common/paint_measure.h"
#include "platform/engine/engine.h"

namespace ember {

class CheckWell : public engine::Component {
 public:
  static inline engine::Ref<CheckWell> instance;

  float Burner_TargetFillAmount = 0.85f;  // factor on the clear point
  bool isDone = false;                    // the level is won
  std::vector<PaintedSurface> dishes;     // one per paint canvas below, hierarchy order
  int TotalNumberOfPixels = 0;            // paintable texels of all dishes
  float minAlphaValue = 0.5f;             // a texel this opaque counts as washed

  static constexpr int kStrips = 15;  // a dish is counted over this many frames
  static constexpr float kSetupDelay = 0.5f;
  static constexpr float kFadeSeconds = 0.5f;

  // The clear point as a share: Burner_ClearPoint_WashingupProcess / 100 in 0.1..1.
  static float ClearPoint();

  void Awake() override;
  void Start() override;

 private:
  engine::Task Measure();
  engine::Task Complete();
};

}  // namespace ember
