// The one façade through which the game reaches its outside services: remote
// configuration, analytics, attribution, advertising, the social platform and
// notifications. Created in "LoadingScene", it survives every scene load and
// moves the game on to "StartScene" once the first fetch has ended.
// Screens include only the side they call: services/sdk_ads.h for adverts,
// services/sdk_analytics.h for events, config/remote_values.h for tuning.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "config/remote_values.h"
#include "platform/engine/component.h"
#include "platform/services/remote_config.h"
#include "services/sdk_ads.h"
#include "services/sdk_analytics.h"
#include "services/service_settings.h"

namespace services {
class ServiceHub;
}

class ThirdPartySDK : public engine::Component,
                      public RemoteValueSource,
                      public SdkAds,
                      public SdkAnalytics {
 public:
  static inline ThirdPartySDK* instance = nullptr;  // the façade, or null before "LoadingScene"

  // --- start-up and remote configuration ---
  int dependencyStatus = services::kDependencyUnavailableOther;  // 0: services available
  bool isServicesInitialized = false;  // remote config and analytics are set up

  void Awake() override;
  void Start() override;  // the first frame: notifications, dependency check, attribution, ads
  void OnDestroy() override;
  void OnApplicationFocus(bool hasFocus) override;  // clears the shown notifications
  void OnApplicationPause(bool paused) override;

  // Typed remote values; an empty answer gives `defaultValue`. Until the
  // services are initialised they answer the in-app defaults.
  int GetLongValue(std::string_view key, int defaultValue) override;  // the low 32 bits
  float GetDoubleValue(std::string_view key, float defaultValue) override;
  bool GetBooleanValue(std::string_view key, bool defaultValue) override;
  std::string GetStringValue(std::string_view key, std::string_view defaultValue) override;
  void FetchRemoteData();       // fetches again; "StartScene" loads when it ends
  std::string GetRemoteData();  // the remote-values report (also logged)
  std::string GetAdUnitId();    // the build-information report
  std::string GetAnalyticsToken() { return "instance-id has been deprecated."; }
  void AnalyticsSetUserSeed(int seed);
  // Who this player is for the remote template's conditions: the stored seed
  // property, this build's system, version and language, and the install id.
  services::TargetingContext RemoteTargeting();
  // The active remote template's version and its conditions true for this
  // player; empty without a façade or before the services are set up.
  static std::string RemoteVersion();
  static std::vector<std::string> RemoteTrueConditions();
  std::string ConditionOf(std::string_view key) override;
  static void DebugLog(std::string_view text);  // an info line behind 31 hyphens

  // Called after the notification channel is registered (the daily reminder),
  // and on every focus change (clearing the notifications already shown).
  static inline std::function<void()> scheduleDailyNotification;
  static inline std::function<void()> clearDeliveredNotifications;

  // --- advertising ---
  bool Ads_Initialized = false;  // ad mediation initialisation was requested
  bool Ads_isBannerShowing = false;
  float LastTimeShowAds = 0;  // game time the last interstitial closed
  int interstitialRetryAttempt = 0;
  int rewardedRetryAttempt = 0;
  std::function<void(bool)> RewardedAdCallback;        // outcome of the rewarded advert shown
  std::function<void(bool)> RewardedAdListenCallback;  // told of availability changes

  void ShowInterstitialDelay(float seconds) override;  // pacing check after `seconds` of game time
  void ShowRewardedAd(std::function<void(bool)> callback) override;
  void RewardedAdListen(
      std::function<void(bool)> callback) override;  // called at once, then on changes
  void ToggleBannerVisibility() override;
  void ShowBannerDelay(float seconds) override;

  void InitializeAdMediation();
  void Ads_InitializeInterstitialAds();
  void Ads_LoadInterstitial();
  void Ads_CheckInterstitialPacing();  // what ShowInterstitialDelay runs after its wait
  void Ads_ShowInterstitial();
  void Ads_InitializeRewardedAds();
  void LoadRewardedAd();
  void Ads_ShowRewardedAd();
  void Ads_InitializeBannerAds();
  void Ads_ShowBanner();
  void Ads_ToggleBannerVisibility();
  // Milliseconds of game time since the last interstitial closed, truncated.
  int ElapsedSinceLastInterstitialMs() const;

  void OnAdsInitialized();
  void OnInterstitialLoadedEvent(const std::string& unit);
  void OnInterstitialFailedEvent(const std::string& unit, int errorCode);
  void InterstitialFailedToDisplayEvent(const std::string& unit, int errorCode);
  void OnInterstitialDismissedEvent(const std::string& unit);
  void OnRewardedAdLoadedEvent(const std::string& unit);
  void OnRewardedAdFailedEvent(const std::string& unit, int errorCode);
  void OnRewardedAdFailedToDisplayEvent(const std::string& unit, int errorCode);
  void OnRewardedAdDisplayedEvent(const std::string& unit);
  void OnRewardedAdClickedEvent(const std::string& unit);
  void OnRewardedAdDismissedEvent(const std::string& unit);
  void OnRewardedAdReceivedRewardEvent(const std::string& unit, const std::string& label,
                                       int amount);

  // --- analytics and attribution (silent until the services are initialised) ---
  void AnalyticsLevelStart(int level) override;
  void AnalyticsLevelEnd(int level, int success, int score) override;
  void AnalyticsClearStage(int stage) override;
  void AnalyticsSpendVirtualCurrency(std::string_view itemName, std::string_view itemCategory,
                                     double value) override;
  void AnalyticsEarnVirtualCurrency(std::string_view earnType, double value) override;
  void AnalyticsLogEventDadPlayReward(std::string_view adType) override;
  void AnalyticsLogEventPostStep(int step) override;
  void AnalyticsLogEventWithoutParameter(std::string_view eventName) override;
  void InitializeAttribution();

  const ServiceSettings& settings() const { return settings_; }

 private:
  void InitializeSocial();
  void RegisterNotifications();
  void OnDependencyChecked(int status);
  void InitializeServices();
  void FetchDataAsync();
  void FetchComplete(services::TaskOutcome outcome);
  void SubscribeAdEvents();
  void RetryLater(int attempt, void (ThirdPartySDK::*load)());
  services::ConfigValue Value(std::string_view key);
  services::ServiceHub& hub() const;

  ServiceSettings settings_;
};
