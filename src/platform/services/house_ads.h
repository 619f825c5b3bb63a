// The desktop's ad provider: house adverts. A load answers after a short
// delay (filled or not, by the fill rate); a shown advert is a full-screen
// placeholder with a countdown of real seconds and a close button. A rewarded
// advert pays only once its countdown has run out. Headless (auto-close), the
// advert closes itself at the end of its countdown, or as `outcome` says.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/services/ad_mediation.h"

namespace services {

enum class AdOutcome {
  Complete,     // the countdown runs out (reward paid), then the advert closes
  CloseEarly,   // closed half-way: no reward
  FailDisplay,  // the advert cannot be shown
};

struct HouseAdSettings {
  double fillRate = 1.0;            // share of loads that find an advert, 0..1
  double loadLatencySeconds = 1.0;  // real seconds from a load to its answer
  double countdownSeconds = 5.0;    // real seconds an advert plays
  AdOutcome outcome = AdOutcome::Complete;
  bool autoClose = true;  // close at the end of the countdown (headless, scripts)
  uint64_t seed = 1;      // of the fill-rate draws
};

// Reads "complete", "close_early", "fail_display"; false when unknown.
bool ParseAdOutcome(const std::string& text, AdOutcome& out);

class HouseAds : public AdMediation {
 public:
  explicit HouseAds(HouseAdSettings settings = {});

  void SetSdkKey(const std::string& key) override { sdkKey_ = key; }
  void Initialize() override;
  void LoadInterstitial(const std::string& unit) override { Load(interstitial_, unit); }
  bool IsInterstitialReady(const std::string&) const override {
    return interstitial_.state == State::Ready;
  }
  void ShowInterstitial(const std::string& unit) override { Show(interstitial_, unit); }
  void LoadRewarded(const std::string& unit) override { Load(rewarded_, unit); }
  bool IsRewardedReady(const std::string&) const override {
    return rewarded_.state == State::Ready;
  }
  void ShowRewarded(const std::string& unit) override { Show(rewarded_, unit); }
  void CreateBanner(const std::string& unit, BannerPosition position) override;
  void SetBannerBackgroundColor(const std::string&, engine::Color color) override {
    bannerColor_ = color;
  }
  void ShowBanner(const std::string&) override { bannerShown_ = true; }
  void HideBanner(const std::string&) override { bannerShown_ = false; }
  void Poll(double realSeconds) override;

  // The advert on screen, for the view that draws it.
  bool showing() const;
  AdKind showingKind() const;
  double secondsLeft() const;  // of the countdown, 0 once it has run out
  bool rewardEarned() const;   // the rewarded countdown has run out
  void CloseShowing();         // the close button
  bool bannerCreated() const { return bannerCreated_; }
  bool bannerShown() const { return bannerShown_; }
  HouseAdSettings& settings() { return settings_; }
  // Told how each advert ended: its countdown ran out (Complete), it was
  // closed before (CloseEarly) or it could not be shown (FailDisplay).
  void AddEndListener(std::function<void(AdOutcome)> listener) {
    endListeners_.push_back(std::move(listener));
  }

 private:
  enum class State { Idle, Loading, Ready, Showing };
  struct Slot {
    explicit Slot(AdKind k) : kind(k) {}
    AdKind kind;
    State state = State::Idle;
    std::string unit;
    double readyAt = 0;     // loading: when the answer comes
    double shownAt = 0;     // showing: when the countdown began
    bool rewarded = false;  // the reward has been paid for this showing
  };
  void Load(Slot& slot, const std::string& unit);
  void Show(Slot& slot, const std::string& unit);
  void Advance(Slot& slot);
  void Hide(Slot& slot);

  void Ended(AdOutcome outcome) {
    for (auto& listener : endListeners_) listener(outcome);
  }

  HouseAdSettings settings_;
  std::vector<std::function<void(AdOutcome)>> endListeners_;
  std::mt19937_64 random_;
  std::string sdkKey_;
  double now_ = 0;
  bool initPending_ = false;
  Slot interstitial_ = Slot(AdKind::Interstitial);
  Slot rewarded_ = Slot(AdKind::Rewarded);
  bool bannerCreated_ = false;
  bool bannerShown_ = false;
  engine::Color bannerColor_ = engine::Color::Black();
};

}  // namespace services
