// The advertising side of the services' façade, for the screens that offer an
// advert: a rewarded advert answers true when the player earned the reward,
// false when none was ready, it failed to display or it was closed early. A
// later request replaces a pending callback without calling it. Listeners
// stay registered after their screen has gone: a listener must check that its
// screen still exists.
#pragma once

#include <functional>

class SdkAds {
 public:
  static inline SdkAds* instance = nullptr;  // the façade, or null before "LoadingScene"

  bool Ads_RewardedAdLoaded = false;  // a rewarded advert is loaded and unused

  virtual void ShowInterstitialDelay(
      float seconds) = 0;  // pacing check after `seconds` of game time
  virtual void ShowRewardedAd(std::function<void(bool)> callback) = 0;
  virtual void RewardedAdListen(
      std::function<void(bool)> callback) = 0;  // at once, then on changes
  virtual void ToggleBannerVisibility() = 0;
  virtual void ShowBannerDelay(float seconds) = 0;

 protected:
  ~SdkAds() = default;
};
