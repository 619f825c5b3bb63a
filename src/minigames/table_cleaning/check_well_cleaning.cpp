/*
 * Counts the wiped texels of the cloth in one coroutine and ends the cleaning in another. After a
 * short wait the surface is measured once; then each pass counts strip by strip, adds the time
 * bonus read from TableClean and passes both shares to TableCleaingUI. When their sum reaches the
 * target, counting stops for good, and Complete fades the dirt and calls TableClean's finish.
 */
#include "minigames/table_cleaning/check_well_cleaning.h"

#include "minigames/table_cleaning/table_cleaing_ui.h"
#include "minigames/table_cleaning/table_clean.h"
#include "platform/engine/paint/paint_canvas.h"

namespace ember {

namespace {
const int kResetHook = engine::World::AddResetHook([] { CheckWellCleaning::instance = nullptr; });
}  // namespace

void CheckWellCleaning::Awake() {
  instance = this;
}

void CheckWellCleaning::Start() {
  StartCoroutine(Measure());
}

void CheckWellCleaning::Debug_NextStage() {
  StartCoroutine(Complete());
}

engine::Task CheckWellCleaning::Measure() {
  co_await engine::Seconds(0.5);
  if (!paintCanvas || !MeasureSurfaceOf(*paintCanvas, cloth)) co_return;
  TotalNumberOfPixels += cloth.paintable;
  if (TotalNumberOfPixels <= 0) co_return;
  while (!isDone) {
    co_await engine::Until([] { return engine::Input::GetMouseButton(0); });
    int count = 0;
    for (int j = 0; j < kStrips; ++j) {
      count += CountStrip(cloth, kStrips, j, minAlphaValue);
      // The total is a float, so the division keeps its fraction: 4500 of 10000 texels give 0.45.
      float f = count / TotalNumberOfPixels;
      float t = PaintingTimeBonus(TableClean::instance ? TableClean::instance->timePainted : 0);
      if (Burner_TargetFillAmount <= f + t) {
        if (TableCleaingUI::instance) TableCleaingUI::instance->UpdatePRBar(1, 0);
        StartCoroutine(Complete());
        co_return;
      }
      if (TableCleaingUI::instance) TableCleaingUI::instance->UpdatePRBar(f, t);
      co_await engine::EndOfFrame();
    }
    if (cloth.cache) {
      cloth.cache->numOfWellPixels = count;
      cloth.cache->isChanged = false;
    }
    co_await engine::Seconds(0.1);
    co_await engine::NextFrame();
  }
}

engine::Task CheckWellCleaning::Complete() {
  if (isDone) co_return;
  // Set before the fade waits, so a second call during it returns at once.
  isDone = true;
  std::vector<PaintedSurface> surfaces{cloth};
  co_await FadeOutDirt(surfaces, 0.5f);
  if (TableClean::instance) TableClean::instance->finish();
}

}  // namespace ember
