// The table-cleaning display: the start hint, hidden at the first press, and
// the progress bar, smoothed as the mini-game display's is.
#pragma once

#include "platform/engine/engine.h"

namespace engine::ui {
class Image;
}

namespace ember {

class TableCleaingUI : public engine::Component {
 public:
  static inline engine::Ref<TableCleaingUI> instance;

  engine::Ref<engine::GameObject> TableCleaningGroup;       // the start hint
  engine::Ref<engine::GameObject> PRBarTableCleaningGroup;  // the bar's group
  engine::Ref<engine::ui::Image> PRBar;                     // its child "PRBar"
  float curFillAmountByWellPixels = 0;                      // largest wiped share so far
  float curfillAmountByTime = 0;                            // latest time share

  // The wiped share only ever grows; the time share is the latest.
  void UpdatePRBar(float fillAmountByWellPixels, float fillAmountByTime);
  void hidePRBarGroup();

  void Awake() override;
  void Start() override;
};

}  // namespace ember
