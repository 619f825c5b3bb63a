/*
 * Runs the end of a mini-game in a fixed order: the counter, the reports, then a result panel or a
 * timed wait, and last the hand-back behind the mask. Callbacks chain the steps, with nextScene as
 * the final link of the timed wait, the claim and the advert alike. The callbacks built here test
 * a Ref or an instance before using it, since the object may be gone when they run.
 */
#include "minigames/common/mini_game_finish.h"

#include "config/data_config.h"
#include "flow/global.h"
#include "flow/process_manager.h"
#include "minigames/common/mini_game_ui_canvas.h"
#include "platform/engine/prefs/prefs.h"
#include "progression/ui_mask.h"
#include "services/sdk_ads.h"
#include "services/sdk_analytics.h"

namespace ember {

// With lastLevel 10, 9 gives 10 and 10 gives 1. A stored value above lastLevel also restarts at 1.
int NextLevelCounter(int current, int lastLevel) {
  return current < lastLevel ? current + 1 : 1;
}

void AdvanceLevelCounter(const char* key, int lastLevel) {
  if (!key) return;
  engine::PlayerPrefs::SetInt(key,
                              NextLevelCounter(engine::PlayerPrefs::GetInt(key, 1), lastLevel));
  engine::PlayerPrefs::Save();
}

void ReportFinishedStep(int step, bool interstitial, float interstitialDelay) {
  if (!SdkAnalytics::instance) return;
  SdkAnalytics::instance->AnalyticsLogEventPostStep(step);
  if (interstitial) SdkAds::instance->ShowInterstitialDelay(interstitialDelay);
}

void RunFinishSequence(engine::Component& controller, MiniGameUICanvas* display,
                       const FinishRow& row, std::function<void()> nextScene,
                       std::function<void()> onRetry) {
  BeginFinish(row);
  OpenFinishPanel(controller, display, row, std::move(nextScene), std::move(onRetry));
}

void BeginFinish(const FinishRow& row) {
  if (row.logFinish) engine::Debug::Log("Finish!");
  AdvanceLevelCounter(row.counterKey, row.lastLevel);
  ReportFinishedStep(row.analyticsStep);
}

void OpenFinishPanel(engine::Component& controller, MiniGameUICanvas* display, const FinishRow& row,
                     std::function<void()> nextScene, std::function<void()> onRetry) {
  engine::Ref<MiniGameUICanvas> ui(display);
  if (DataConfig::Get_Burner_Disable_RewardVideoProcess() || !display) {
    if (display && row.captionWhenRewardsOff) display->ShowResult(0, 1);
    // The setting is in milliseconds and the delay in seconds, so 1500 becomes 1.5.
    float wait = DataConfig::Get_Burner_ResultScreenTime_MiniGameProcess() / 1000.0f;
    controller.StartCoroutine(Global::Delay(wait, nextScene));
    return;
  }
  // A claim or a paid advert moves on a little later, on the controller.
  engine::Ref<engine::Component> owner(&controller);
  // Copied, like the caption below, because row is a reference that may no longer be valid when a
  // delayed lambda runs.
  float handBack = row.handBackDelay;
  auto later = [owner, nextScene, handBack] {
    if (owner) owner->StartCoroutine(Global::Delay(handBack, nextScene));
  };
  // Set before the panel can open, so the first press on a button already finds its callback.
  display->Setup(later, later, std::move(onRetry));
  int caption = row.rewardCaption;
  auto open = [ui, caption] {
    if (ui) ui->ShowResult(1, caption);
  };
  if (row.rewardDelay <= 0)
    open();
  else
    controller.StartCoroutine(Global::Delay(row.rewardDelay, open));
}

void NextScene(engine::GameObject* root, float delay) {
  engine::Ref<engine::GameObject> process(root);
  auto handBack = [process] {
    if (ProcessManager::instance) ProcessManager::instance->NextProcess(process.get(), false);
  };
  if (!UIMask::instance) {
    handBack();
    return;
  }
  UIMask::instance->MaskFadeIn(delay, [handBack] {
    // Tested again because this runs after the fade, when the mask may be gone; the hand-back
    // happens either way.
    if (UIMask::instance) UIMask::instance->MaskFadeOut(0);
    handBack();
  });
}

}  // namespace ember
