// Measures how much of the table cloth is wiped: while the finger is held it
// counts the cloth's clean texels a tenth of the width per frame; the wiped
// share plus a bonus for the time spent wiping fills the bar, and at 90 % the
// dirt fades and the table is done.
#pragma once

#include "minigames/common/paint_measure.h"
#include "platform/engine/engine.h"

namespace ember {

class CheckWellCleaning : public engine::Component {
 public:
  static inline engine::Ref<CheckWellCleaning> instance;

  float Burner_TargetFillAmount = 0.9f;          // the share that wins
  engine::Ref<engine::PaintCanvas> paintCanvas;  // the cloth's canvas
  PaintedSurface cloth;                          // its material, layer and cache
  bool isDone = false;                           // completion started
  float TotalNumberOfPixels = 0;
  float minAlphaValue = 0.5f;  // a texel this opaque counts as clean

  static constexpr int kStrips = 10;

  void Debug_NextStage();  // completes at once

  void Awake() override;
  void Start() override;

 private:
  engine::Task Measure();
  engine::Task Complete();
};

}  // namespace ember
