// The end of a mini-game, the same for every controller up to its row of the
// table below: advance the persisted level counter, report the step to
// analytics, ask for an interstitial, then open the result panel or wait and
// hand back. A controller's `finish` calls RunFinishSequence with its row, and
// its `NextScene` (and `Debug_NextStage`) call NextScene with its root object.
//
//   void WashingUpScene::finish() {
//     FinishRow row = kWashingUpFinish;
//     row.lastLevel = CsvUtil2::getLevelCount();
//     RunFinishSequence(*this, MiniGameUICanvas::instance, row, [this] { NextScene(); });
//   }
//   void WashingUpScene::NextScene() { ember::NextScene(gameObject()); }
#pragma once

#include <functional>

#include "platform/engine/engine.h"

namespace ember {

class MiniGameUICanvas;

struct FinishRow {
  const char* counterKey = nullptr;  // persisted level counter; null: none
  int lastLevel = 1;                 // the counter comes back to 1 after this level
  int analyticsStep = 0;             // the process's ProcessType number
  // With reward adverts switched off: show the first caption alone while the
  // result screen time runs (true), or no panel at all (false).
  bool captionWhenRewardsOff = true;
  int rewardCaption = 1;    // ResultText of the reward panel (0: none, 1 or 2)
  float rewardDelay = 2;    // seconds before the reward panel opens
  bool logFinish = false;   // writes "Finish!" to the log first
  float handBackDelay = 2;  // seconds after a claim or a paid advert
};

// One row per controller that shows the reward panel.
inline constexpr FinishRow kFoodPuzzleFinish{"FoodPuzzle_Level", 10, 2, false, 0, 0, false};
inline constexpr FinishRow kWashingUpFinish{"WashingUp_Level", 1, 1, true, 1, 2, false};
inline constexpr FinishRow kCuttingFoodFinish{"CutFood_Level", 15, 3, false, 0, 2, false};
inline constexpr FinishRow kKnifeSharpeningFinish{nullptr, 1, 9, true, 1, 2, true};
inline constexpr FinishRow kFoodSelectionFinish{nullptr, 1, 10, true, 1, 1, true};

// The next value of a counter at `current`: one more below `lastLevel`, else 1.
int NextLevelCounter(int current, int lastLevel);
// Advances the stored counter (default 1) and saves at once.
void AdvanceLevelCounter(const char* key, int lastLevel);

// Runs the whole finish sequence of `row`. Delays run on `controller`, so they
// are dropped when the process object goes first. `nextScene` is the
// controller's hand-back; `onRetry` is what the panel's retry button does
// (nothing when empty). `display` may be null: then the sequence only waits
// and hands back.
void RunFinishSequence(engine::Component& controller, MiniGameUICanvas* display,
                       const FinishRow& row, std::function<void()> nextScene,
                       std::function<void()> onRetry = nullptr);
// Its two halves, for a controller that decides something in between (the food
// puzzle's time-out retry): the log line, the counter and the reports ...
void BeginFinish(const FinishRow& row);
// ... then the panel or the timed wait, by the reward-adverts switch.
void OpenFinishPanel(engine::Component& controller, MiniGameUICanvas* display, const FinishRow& row,
                     std::function<void()> nextScene, std::function<void()> onRetry = nullptr);

// The analytics step and the interstitial request of a finished process (skipped
// without the service façade). Table cleaning and the others without a reward
// panel call this (table cleaning: analytics only, see `interstitial`). The
// interstitial is asked for `interstitialDelay` seconds later.
void ReportFinishedStep(int step, bool interstitial = true, float interstitialDelay = 1);

// Covers the screen with the mask and, once it is opaque, uncovers it again and
// hands `root` back to the sequencer (ProcessManager::NextProcess(root, false)).
// `delay` is the wait before the mask starts. Without a mask it hands back at once.
void NextScene(engine::GameObject* root, float delay = 0);

}  // namespace ember
