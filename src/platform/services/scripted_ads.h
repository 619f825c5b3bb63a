// Ad mediation for tests: records each call; readiness is set by the test,
// which also fires the service's events through `events()`.
#pragma once

#include <string>
#include <vector>

#include "platform/services/ad_mediation.h"

namespace services {

// Stands in for the ad service by appending a line of text for each command and answering
// readiness from two plain flags. Loading an ad does not make it ready and showing one does not
// use it up; the flags stay as the owner of the object sets them. Banner position and colour are
// left out of the text. Poll does nothing.
class ScriptedAds : public AdMediation {
 public:
  void SetSdkKey(const std::string& key) override { Record("SetSdkKey " + key); }
  void Initialize() override { Record("Initialize"); }
  void LoadInterstitial(const std::string& unit) override { Record("LoadInterstitial " + unit); }
  bool IsInterstitialReady(const std::string&) const override { return interstitialReady; }
  void ShowInterstitial(const std::string& unit) override { Record("ShowInterstitial " + unit); }
  void LoadRewarded(const std::string& unit) override { Record("LoadRewarded " + unit); }
  bool IsRewardedReady(const std::string&) const override { return rewardedReady; }
  void ShowRewarded(const std::string& unit) override { Record("ShowRewarded " + unit); }
  void CreateBanner(const std::string& unit, BannerPosition) override {
    Record("CreateBanner " + unit);
  }
  void SetBannerBackgroundColor(const std::string& unit, engine::Color) override {
    Record("SetBannerBackgroundColor " + unit);
  }
  void ShowBanner(const std::string& unit) override { Record("ShowBanner " + unit); }
  void HideBanner(const std::string& unit) override { Record("HideBanner " + unit); }
  void Poll(double) override {}

  // Counts the calls that begin with prefix: rfind from position 0 can match only at the start.
  // After "ShowBanner a" and "HideBanner a", Count("ShowBanner") is 1, and an empty prefix counts
  // every call.
  int Count(const std::string& prefix) const {
    int n = 0;
    for (const auto& c : calls) n += c.rfind(prefix, 0) == 0;
    return n;
  }

  bool interstitialReady = false;
  bool rewardedReady = false;
  std::vector<std::string> calls;

 private:
  void Record(std::string call) { calls.push_back(std::move(call)); }
};

}  // namespace services
