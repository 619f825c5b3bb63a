// The ad-mediation service: banner, interstitial and rewarded adverts with
// load, ready, show and their events. Events are delivered on the main thread
// (from Poll); subscribing is setting the handler in `events()`.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/math.h"

namespace services {

enum class AdKind { Banner, Interstitial, Rewarded };
enum class BannerPosition { BottomCenter, TopCenter };

// Each event holds one handler, so assigning a second replaces the first. An unset handler is an
// empty std::function, and calling it throws std::bad_function_call, so an implementation must
// test it first. Banner calls have no handler here and report nothing this way.
struct AdEvents {
  std::function<void()> initialized;
  std::function<void(const std::string& unit)> interstitialLoaded;
  std::function<void(const std::string& unit, int errorCode)> interstitialLoadFailed;
  std::function<void(const std::string& unit)> interstitialDisplayed;
  std::function<void(const std::string& unit, int errorCode)> interstitialDisplayFailed;
  std::function<void(const std::string& unit)> interstitialHidden;
  std::function<void(const std::string& unit)> rewardedLoaded;
  std::function<void(const std::string& unit, int errorCode)> rewardedLoadFailed;
  std::function<void(const std::string& unit)> rewardedDisplayed;
  std::function<void(const std::string& unit, int errorCode)> rewardedDisplayFailed;
  std::function<void(const std::string& unit)> rewardedClicked;
  std::function<void(const std::string& unit)> rewardedHidden;
  // The only event that carries a reward. rewardedHidden gives just the unit, so it cannot tell
  // whether one was earned.
  std::function<void(const std::string& unit, const std::string& label, int amount)>
      rewardedReceived;
};

class AdMediation {
 public:
  virtual ~AdMediation() = default;
  // Hands out the service's own set by reference, so handlers can be changed at any time. Whatever
  // they capture must stay alive until they are replaced or the service is destroyed.
  AdEvents& events() { return events_; }

  virtual void SetSdkKey(const std::string& key) = 0;
  virtual void Initialize() = 0;  // `events().initialized` follows

  virtual void LoadInterstitial(const std::string& unit) = 0;
  virtual bool IsInterstitialReady(const std::string& unit) const = 0;
  virtual void ShowInterstitial(const std::string& unit) = 0;

  virtual void LoadRewarded(const std::string& unit) = 0;
  virtual bool IsRewardedReady(const std::string& unit) const = 0;
  virtual void ShowRewarded(const std::string& unit) = 0;

  virtual void CreateBanner(const std::string& unit, BannerPosition position) = 0;
  virtual void SetBannerBackgroundColor(const std::string& unit, engine::Color color) = 0;
  virtual void ShowBanner(const std::string& unit) = 0;
  virtual void HideBanner(const std::string& unit) = 0;

  // Code that waits for a load or a reward has to keep calling this, since handlers run from here.
  virtual void Poll(double realSeconds) = 0;

 protected:
  AdEvents events_;
};

// Error codes of the house-ad provider.
inline constexpr int kAdErrorNoFill = 204;
inline constexpr int kAdErrorDisplay = -23;

}  // namespace services
