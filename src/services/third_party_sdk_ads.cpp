// The façade's advertising: banner, paced interstitials and rewarded adverts
// with their retries and the rewarded-callback contract.
#include <cmath>

#include "config/data_config.h"
#include "flow/global.h"
#include "platform/engine/engine.h"
#include "platform/services/service_hub.h"
#include "services/third_party_sdk.h"

namespace {

// Calls a callback taken out of its slot first, so the callback may register a new one.
void Answer(std::function<void(bool)>& slot, bool value) {
  // An empty slot is ignored, so a request already answered through here is not answered twice.
  if (!slot) return;
  auto callback = std::move(slot);
  // A moved-from function is left in an unspecified state, so the slot is emptied explicitly
  // before the call.
  slot = nullptr;
  callback(value);
}

}  // namespace

void ThirdPartySDK::InitializeAdMediation() {
  // The flag, the handler and the key all come before Initialize, so an answer given during that
  // call would find them ready. The banner methods check this flag.
  Ads_Initialized = true;
  services::AdMediation& ads = hub().ads();
  engine::Ref<ThirdPartySDK> self(this);
  ads.events().initialized = [self] {
    if (self) self->OnAdsInitialized();
  };
  ads.SetSdkKey(settings_.adsSdkKey);
  ads.Initialize();
}

void ThirdPartySDK::OnAdsInitialized() {
  DebugLog("Ad SDK is initialized");
  // Each of these sets its handlers before its first load. The banner must be created before it is
  // shown.
  Ads_InitializeInterstitialAds();
  Ads_InitializeRewardedAds();
  Ads_InitializeBannerAds();
  Ads_ShowBanner();
}

void ThirdPartySDK::RetryLater(int attempt, void (ThirdPartySDK::*load)()) {
  // 2, 4, 8, 16 ... seconds of game time; no upper bound.
  float delay = static_cast<float>(std::ldexp(1.0, attempt));
  // Callers raise their counter first, so the first failure passes 1 and waits 2 seconds, and the
  // third passes 3 and waits 8. A successful load puts the counter back to 0.
  StartCoroutine(Global::Delay(delay, [this, load] { (this->*load)(); }));
}

// --- interstitial ---

void ThirdPartySDK::Ads_InitializeInterstitialAds() {
  services::AdEvents& e = hub().ads().events();
  engine::Ref<ThirdPartySDK> self(this);
  e.interstitialLoaded = [self](const std::string& unit) {
    if (self) self->OnInterstitialLoadedEvent(unit);
  };
  e.interstitialLoadFailed = [self](const std::string& unit, int code) {
    if (self) self->OnInterstitialFailedEvent(unit, code);
  };
  e.interstitialDisplayFailed = [self](const std::string& unit, int code) {
    if (self) self->InterstitialFailedToDisplayEvent(unit, code);
  };
  e.interstitialHidden = [self](const std::string& unit) {
    if (self) self->OnInterstitialDismissedEvent(unit);
  };
  Ads_LoadInterstitial();
}

void ThirdPartySDK::Ads_LoadInterstitial() {
  DebugLog("Loading interstitial ad");
  hub().ads().LoadInterstitial(settings_.interstitialAdUnitId);
}

void ThirdPartySDK::OnInterstitialLoadedEvent(const std::string&) {
  DebugLog("Interstitial ad loaded");
  interstitialRetryAttempt = 0;
}

void ThirdPartySDK::OnInterstitialFailedEvent(const std::string&, int errorCode) {
  DebugLog(engine::Str("Interstitial ad failed to load with error code: ", errorCode));
  ++interstitialRetryAttempt;
  RetryLater(interstitialRetryAttempt, &ThirdPartySDK::Ads_LoadInterstitial);
}

void ThirdPartySDK::InterstitialFailedToDisplayEvent(const std::string&, int errorCode) {
  DebugLog(engine::Str("Interstitial ad failed to display with error code: ", errorCode));
  // Ads_ShowInterstitial stopped game time, so a failed display must start it again.
  // LastTimeShowAds stays as it was, so the failure does not restart the pacing interval.
  engine::Time::SetTimeScale(1);
  Ads_LoadInterstitial();
}

void ThirdPartySDK::OnInterstitialDismissedEvent(const std::string&) {
  DebugLog("Interstitial dismissed");
  // The interval is counted from the closing of the advert, not from its opening.
  LastTimeShowAds = engine::Time::time();
  engine::Time::SetTimeScale(1);
  Ads_LoadInterstitial();
}

void ThirdPartySDK::ShowInterstitialDelay(float seconds) {
  DebugLog("ShowInterstitialDelay");
  // Runs on the façade, so it carries on across the scene change that usually follows.
  StartCoroutine(Global::Delay(seconds, [this] { Ads_CheckInterstitialPacing(); }));
}

int ThirdPartySDK::ElapsedSinceLastInterstitialMs() const {
  // With the clock at 42.5 and the last closing at 12.5 this gives 30000. LastTimeShowAds starts
  // at 0, so before the first interstitial the count runs from game time 0.
  return static_cast<int>((engine::Time::time() - LastTimeShowAds) * 1000);
}

void ThirdPartySDK::Ads_CheckInterstitialPacing() {
  int adInterval = DataConfig::Get_AdInterval();
  int elapsed = ElapsedSinceLastInterstitialMs();
  // With an interval of 30000, 29999 is too early and 30000 is enough. A check that comes too
  // early is dropped, not repeated later.
  if (elapsed < adInterval) {
    DebugLog(engine::Str("LastTimeShowAds: ", elapsed, " < AdInterval: ", adInterval));
    return;
  }
  DebugLog(engine::Str("LastTimeShowAds: ", elapsed, " >= AdInterval: ", adInterval));
  Ads_ShowInterstitial();
}

void ThirdPartySDK::Ads_ShowInterstitial() {
  if (!Ads_Initialized) return;
  services::AdMediation& ads = hub().ads();
  if (!ads.IsInterstitialReady(settings_.interstitialAdUnitId)) {
    DebugLog("Interstitial ad not ready");
    // Only asks for an advert for next time; this showing is given up.
    Ads_LoadInterstitial();
    return;
  }
  // Game time stands still during the advert; the hidden and display-failed handlers set it back
  // to 1.
  engine::Time::SetTimeScale(0);
  DebugLog("Showing interstitial ad");
  ads.ShowInterstitial(settings_.interstitialAdUnitId);
  AnalyticsLogEventWithoutParameter("dad_play_interstitial");
}

// --- rewarded ---

void ThirdPartySDK::Ads_InitializeRewardedAds() {
  services::AdEvents& e = hub().ads().events();
  engine::Ref<ThirdPartySDK> self(this);
  e.rewardedLoaded = [self](const std::string& unit) {
    if (self) self->OnRewardedAdLoadedEvent(unit);
  };
  e.rewardedLoadFailed = [self](const std::string& unit, int code) {
    if (self) self->OnRewardedAdFailedEvent(unit, code);
  };
  e.rewardedDisplayFailed = [self](const std::string& unit, int code) {
    if (self) self->OnRewardedAdFailedToDisplayEvent(unit, code);
  };
  e.rewardedDisplayed = [self](const std::string& unit) {
    if (self) self->OnRewardedAdDisplayedEvent(unit);
  };
  e.rewardedClicked = [self](const std::string& unit) {
    if (self) self->OnRewardedAdClickedEvent(unit);
  };
  e.rewardedHidden = [self](const std::string& unit) {
    if (self) self->OnRewardedAdDismissedEvent(unit);
  };
  e.rewardedReceived = [self](const std::string& unit, const std::string& label, int amount) {
    if (self) self->OnRewardedAdReceivedRewardEvent(unit, label, amount);
  };
  LoadRewardedAd();
}

void ThirdPartySDK::LoadRewardedAd() {
  DebugLog("Loading rewarded ad");
  hub().ads().LoadRewarded(settings_.rewardedAdUnitId);
}

void ThirdPartySDK::OnRewardedAdLoadedEvent(const std::string&) {
  DebugLog("Rewarded ad loaded");
  // Success ends the run of failures, so the next one waits 2 seconds again.
  rewardedRetryAttempt = 0;
  Ads_RewardedAdLoaded = true;
  if (RewardedAdListenCallback) RewardedAdListenCallback(true);
}

void ThirdPartySDK::OnRewardedAdFailedEvent(const std::string&, int errorCode) {
  DebugLog(engine::Str("Rewarded ad failed to load with error code: ", errorCode));
  ++rewardedRetryAttempt;
  // No callback is answered here: a request made without a ready advert has already heard false in
  // Ads_ShowRewardedAd.
  RetryLater(rewardedRetryAttempt, &ThirdPartySDK::LoadRewardedAd);
}

void ThirdPartySDK::OnRewardedAdFailedToDisplayEvent(const std::string&, int errorCode) {
  DebugLog(engine::Str("Rewarded ad failed to display with error code: ", errorCode));
  engine::Time::SetTimeScale(1);
  LoadRewardedAd();
  // Answered last, when game time runs again and a new load has been requested, because the
  // callback may ask for another advert.
  Answer(RewardedAdCallback, false);
}

void ThirdPartySDK::OnRewardedAdDisplayedEvent(const std::string&) {
  DebugLog("Rewarded ad displayed");
}

void ThirdPartySDK::OnRewardedAdClickedEvent(const std::string&) {
  DebugLog("Rewarded ad clicked");
}

void ThirdPartySDK::OnRewardedAdDismissedEvent(const std::string&) {
  DebugLog("Rewarded ad dismissed");
  engine::Time::SetTimeScale(1);
  // Closed without the reward so far: the screen hears false, and stays
  // registered in case the service reports the reward after hiding.
  if (RewardedAdCallback) {
    // Called through a copy, so the slot keeps its callback: if the reward is reported after the
    // closing, the same screen hears false and then true. If the reward came first, the slot is
    // already empty and nothing is called. The copy also keeps the running function alive should
    // it replace the slot.
    auto callback = RewardedAdCallback;
    callback(false);
  }
  LoadRewardedAd();
}

void ThirdPartySDK::OnRewardedAdReceivedRewardEvent(const std::string&, const std::string&, int) {
  DebugLog("Rewarded ad received reward");
  // Empties the slot, so the dismissal that follows does not report false.
  Answer(RewardedAdCallback, true);
}

void ThirdPartySDK::ShowRewardedAd(std::function<void(bool)> callback) {
  DebugLog("ShowRewardedAd");
  RewardedAdCallback = std::move(callback);  // an earlier pending one is dropped uncalled
  Ads_ShowRewardedAd();
}

void ThirdPartySDK::Ads_ShowRewardedAd() {
  // Cleared before readiness is known: a shown advert is used up, and an unready one has to be
  // loaded. Only the loaded event sets it to true again.
  Ads_RewardedAdLoaded = false;
  if (RewardedAdListenCallback) RewardedAdListenCallback(false);
  services::AdMediation& ads = hub().ads();
  if (ads.IsRewardedReady(settings_.rewardedAdUnitId)) {
    engine::Time::SetTimeScale(0);
    DebugLog("Showing rewarded ad");
    ads.ShowRewarded(settings_.rewardedAdUnitId);
    return;
  }
  DebugLog("Rewarded ad not ready");
  LoadRewardedAd();
  // The load just requested does not serve this request; the player has to ask again.
  Answer(RewardedAdCallback, false);
}

void ThirdPartySDK::RewardedAdListen(std::function<void(bool)> callback) {
  // Called before the move, which would leave the parameter unusable. There is one slot, so a new
  // listener replaces the former, and an empty function removes it.
  if (callback) callback(Ads_RewardedAdLoaded);
  RewardedAdListenCallback = std::move(callback);
}

// --- banner ---

void ThirdPartySDK::Ads_InitializeBannerAds() {
  if (!Ads_Initialized) return;
  DebugLog("Banner ad initialized");
  services::AdMediation& ads = hub().ads();
  ads.CreateBanner(settings_.bannerAdUnitId, services::BannerPosition::BottomCenter);
  ads.SetBannerBackgroundColor(settings_.bannerAdUnitId, engine::Color::Black());
}

void ThirdPartySDK::Ads_ShowBanner() {
  if (!Ads_Initialized) return;
  DebugLog("Showing banner ad");
  hub().ads().ShowBanner(settings_.bannerAdUnitId);
  Ads_isBannerShowing = true;
}

void ThirdPartySDK::Ads_ToggleBannerVisibility() {
  if (!Ads_Initialized) return;
  services::AdMediation& ads = hub().ads();
  // The flag follows the calls made here, not a report from the advert service, so showing and
  // hiding must go through these methods to keep it right.
  if (Ads_isBannerShowing) {
    ads.HideBanner(settings_.bannerAdUnitId);
    Ads_isBannerShowing = false;
  } else {
    ads.ShowBanner(settings_.bannerAdUnitId);
    Ads_isBannerShowing = true;
  }
}

void ThirdPartySDK::ToggleBannerVisibility() {
  DebugLog("ToggleBannerVisibility");
  Ads_ToggleBannerVisibility();
}

void ThirdPartySDK::ShowBannerDelay(float seconds) {
  // Ads_Initialized is checked when the wait ends, so a call made before initialisation can still
  // show the banner.
  StartCoroutine(Global::Delay(seconds, [this] { Ads_ShowBanner(); }));
}
