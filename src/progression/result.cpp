/*
 * Turns a level's stars into coins and leads on to the next scene. Up to one star goes to the
 * retry path; more stars pass through the mystery bar, if its hook is set, and then to the reward
 * group. There the player claims the coins or multiplies them with an advert, and both ways end in
 * Reward, which pays once, guarded by paid_. Afterwards the chest screen or the start scene
 * follows.
 */
#include "progression/result.h"

#include "config/data_config.h"
#include "flow/data.h"
#include "flow/global.h"
#include "flow/sound_manager.h"
#include "platform/engine/prefs/prefs.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/text.h"
#include "progression/coin_math.h"
#include "progression/ui_canvas.h"
#include "progression/ui_coin.h"
#include "progression/vip_customer.h"
#include "services/sdk_ads.h"
#include "services/sdk_analytics.h"

namespace ember {

// Optional steps set from outside, as MysteryBonus does in its Awake. An empty one is skipped, so
// the result works without that screen.
std::function<void(std::function<void()>)> Result::MysteryBonusShow;
std::function<void()> Result::ChestBonusShow;
std::function<void()> Result::AppReviewOpen;

namespace {
const int kResetHook = engine::World::AddResetHook([] {
  Result::instance = nullptr;
  Result::MysteryBonusShow = nullptr;
  Result::ChestBonusShow = nullptr;
  Result::AppReviewOpen = nullptr;
});
}  // namespace

// Anything but 3 stars takes the two-star value; Show has already sent 1 star and below to the
// retry path. The limits turn a configured 0 into 1 coin and 5000 into 1000.
int Result::BaseReward(int stars, int twoStarValue, int threeStarValue) {
  return std::clamp(stars == 3 ? threeStarValue : twoStarValue, 1, 1000);
}

// More digits get a smaller picture and label: 99 keeps 0.95 for both, 100 drops to 0.85 and 0.75,
// and 1000 to 0.7 and 0.65.
Result::AdvertScales Result::AdvertScalesFor(int advertValue) {
  if (advertValue < 100) return {0.95f, 0.95f};
  if (advertValue < 1000) return {0.85f, 0.75f};
  return {0.7f, 0.65f};
}

void Result::Awake() {
  instance = this;
  if (ButtonClaim) ButtonClaim->gameObject()->SetActive(false);
  if (ButtonWatchAds) ButtonWatchAds->transform().SetLocalScale({0.1f, 0.1f, 0.1f});
  if (auto* panel = Panel()) panel->SetActive(false);
}

engine::Task Result::Later(float seconds, std::function<void()> action) {
  co_await engine::Seconds(seconds);
  action();
}

void Result::Show(int stars) {
  ResultStar = stars;
  if (stars <= 1) {
    ShowRetry();
    return;
  }
  if (MysteryBonusShow) {
    engine::Ref<Result> self(this);
    MysteryBonusShow([self] {
      if (self) self->ShowRewardGroup();
    });
  } else {
    ShowRewardGroup();
  }
}

void Result::ShowRetry() {
  // With the retry step disabled no panel appears; the level ends by itself after 3 seconds.
  if (DataConfig::Get_Burner_Disable_RetryProcess()) {
    StartCoroutine(Later(3, [this] { Retry(); }));
    return;
  }
  engine::GameObject* panel = Panel();
  if (!panel) return;
  panel->SetActive(true);
  // Runs backwards so that removing a child cannot shift the indexes still to be visited.
  for (int i = panel->transform().childCount() - 1; i >= 0; --i) {
    engine::GameObject* child = panel->GetChild(i);
    if (child->name() == "ButtonRetry")
      child->SetActive(true);
    else
      engine::Destroy(child);
  }
}

void Result::ShowRewardGroup() {
  if (auto* panel = Panel()) panel->SetActive(true);
  CoinReward = BaseReward(ResultStar, DataConfig::Get_Burner_ResultCoinTwoStarSetValue(),
                          DataConfig::Get_Burner_ResultCoinThreeStarSetValue());
  // The VIP rate comes before the advert's: with a reward of 50, a VIP rate of 2 and a
  // watchAdsRate of 3, the claim pays 100 and the advert button shows 300.
  if (VIPCustomer::isLevelVipCustomer)
    CoinReward = coins::Multiply(CoinReward, DataConfig::Get_Burner_VipCustomerBonusRate());
  int advertValue = coins::Multiply(CoinReward, watchAdsRate);

  if (ButtonWatchAds) {
    AdvertScales scales = AdvertScalesFor(advertValue);
    engine::Transform& button = ButtonWatchAds->transform();
    if (auto* image = button.Find("Image")) image->SetLocalScale({scales.image, scales.image, 1});
    if (auto* label = button.Find("Text")) {
      label->SetLocalScale({scales.text, scales.text, 1});
      std::string shown = std::to_string(advertValue);
      if (auto* text = label->gameObject()->GetComponent<engine::ui::Text>()) text->text = shown;
      // The label's first child carries a second copy of the number and must show the same value.
      if (auto* copy = label->GetChild(0))
        if (auto* text = copy->gameObject()->GetComponent<engine::ui::Text>()) text->text = shown;
    }
    StartCoroutine(GrowWatchAds());
  }
  for (auto& text : TextCoinReward)
    if (text) text->text = std::to_string(CoinReward);

  if (UICanvas::instance && UICanvas::instance->MaskOverlay)
    UICanvas::instance->MaskOverlay->SetActive(false);
  if (LevelObject) engine::Destroy(LevelObject.get());
  if (Global::_curLevel == 2 && AppReviewOpen) AppReviewOpen();

  StartCoroutine(Later(timeDelayToShowNoThanks, [this] {
    if (ButtonClaim) ButtonClaim->gameObject()->SetActive(true);
  }));

  if (SdkAds::instance) {
    engine::Ref<Result> self(this);
    SdkAds::instance->RewardedAdListen([self](bool loaded) {
      // An advert that loads after the payment must not enable the button again.
      if (self && self->ButtonWatchAds) self->ButtonWatchAds->interactable = loaded && !self->paid_;
    });
  }
}

// The advert button pops up from its small starting size.
engine::Task Result::GrowWatchAds() {
  // Counted in frames, not seconds, so the length follows the frame rate. At frame 9 the scale is
  // 0.1 + 0.675 + 0.08 = 0.855.
  constexpr int kFrames = 18;
  for (int i = 1; i <= kFrames && ButtonWatchAds; ++i) {
    float t = static_cast<float>(i) / kFrames;
    float s = 0.1f + 0.9f * (1 - (1 - t) * (1 - t)) + 0.08f * std::sin(engine::Mathf::PI * t);
    ButtonWatchAds->transform().SetLocalScale({s, s, 1});
    co_await engine::NextFrame();
  }
  if (ButtonWatchAds) ButtonWatchAds->transform().SetLocalScale({1, 1, 1});
}

void Result::Claim() {
  if (paid_) return;
  Reward(1, "level_end");
  if (SoundManager::instance) SoundManager::instance->PlaySound_get_coin();
}

void Result::WatchAds() {
  if (paid_ || !SdkAds::instance) return;
  engine::Ref<Result> self(this);
  SdkAds::instance->ShowRewardedAd([self](bool success) {
    // paid_ is checked again because the plain claim may have been paid while the advert was
    // running.
    if (!self || !success || self->paid_) return;
    self->Reward(self->watchAdsRate, "level_end_ad");
    if (SoundManager::instance) SoundManager::instance->PlaySound_get_coin();
    if (SdkAnalytics::instance)
      SdkAnalytics::instance->AnalyticsLogEventDadPlayReward("result_bonus");
  });
}

void Result::Reward(int Plus, const std::string& earn_type) {
  // Each reward is paid once: the first payment disables both buttons.
  paid_ = true;
  // From here on CoinReward is the sum really paid, which the counter, the balance and the
  // analytics event all use.
  CoinReward = coins::Multiply(CoinReward, Plus);
  engine::PrefsBatch batch;  // the coins and the next level commit together
  Data::WriteHeld();
  if (!UICoin::instance) {
    // No counter on screen: the coins are still paid.
    UICoin::AddToBalance(CoinReward);
  } else {
    UICoin::instance->UpdateCoin(CoinReward);
    // A Plus of 2 or more is taken as the advert's payment and decides which button the coins fly
    // from.
    auto* from = Plus >= 2 ? ButtonWatchAds.get() : ButtonClaim.get();
    if (from)
      UICoin::instance->playCoinAnimation(Plus >= 2 ? 10 : 5, {from->transform().position()});
  }
  if (ButtonWatchAds) ButtonWatchAds->interactable = false;
  if (ButtonClaim) ButtonClaim->interactable = false;
  if (SdkAnalytics::instance)
    SdkAnalytics::instance->AnalyticsEarnVirtualCurrency(earn_type, CoinReward);
  StartCoroutine(Later(2, [] {
    // The hook is tested after the wait, so what counts is whether a chest screen is set at that
    // moment.
    if (ChestBonusShow)
      ChestBonusShow();
    else
      Global::LoadScene("StartScene");
  }));
}

void Result::Retry() {
  {
    // The inner braces end the batch before the scene load starts.
    engine::PrefsBatch batch;
    Data::WriteHeld();
    Data::ForgetMiniGamesPaid();
  }
  Global::LoadScene("StartScene");
}

}  // namespace ember
