/*
 * Turns the two shares sent by the measuring code into one progress bar. Start finds the bar's
 * image, shows its group and starts the smoothing. After that UpdatePRBar only stores numbers, and
 * the smoothing reads their sum through the function it was given.
 */
#include "minigames/table_cleaning/table_cleaing_ui.h"

#include "minigames/common/mini_game_ui_canvas.h"
#include "minigames/common/start_hint.h"
#include "platform/engine/ui/image.h"

namespace ember {

namespace {
const int kResetHook = engine::World::AddResetHook([] { TableCleaingUI::instance = nullptr; });
}  // namespace

void TableCleaingUI::Awake() {
  instance = this;
  start_hint::HideIfLearnt(ProcessType::TableCleaning, TableCleaningGroup.get());
}

void TableCleaingUI::Start() {
  if (!PRBarTableCleaningGroup) return;
  if (auto* bar = PRBarTableCleaningGroup->transform().Find("PRBar"))
    PRBar = bar->gameObject()->GetComponent<engine::ui::Image>();
  PRBarTableCleaningGroup->SetActive(true);
  StartCoroutine(
      SmoothBarFill(PRBar, [this] { return curFillAmountByWellPixels + curfillAmountByTime; }));
}

void TableCleaingUI::UpdatePRBar(float fillAmountByWellPixels, float fillAmountByTime) {
  // A new counting pass starts again from its first strip, so after 0.6 a share of 0.06 can
  // arrive; the bar must not drop back.
  if (fillAmountByWellPixels > curFillAmountByWellPixels)
    curFillAmountByWellPixels = fillAmountByWellPixels;
  curfillAmountByTime = fillAmountByTime;
}

void TableCleaingUI::hidePRBarGroup() {
  if (PRBarTableCleaningGroup) PRBarTableCleaningGroup->SetActive(false);
}

}  // namespace ember
