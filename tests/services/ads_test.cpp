/*
 * Drives the façade's advert handling against a scripted ad service and checks what it asks of
 * that service. A test sets the ready flags, makes a request on the façade, then fires the
 * service's events by hand, in the order a real advert would report them. Results are read from
 * the recorded calls, the answers given to callbacks, the log and the global time scale, which is
 * 0 while an advert is up. World time moves only when a test runs it, so pacing and retry delays
 * are exact.
 */
#include <gtest/gtest.h>

#include "config/data_config.h"
#include "sdk_fixture.h"

using namespace engine;

namespace {

// A façade whose ad service has reported initialised.
struct AdsFixture : SdkFixture {
  AdsFixture() {
    world.time().targetFrameRate = 64;  // steps of 1/64 s add up exactly
    Start();
    AdsInitialized();
    // Initialising has already requested one load of each kind, so the record is emptied and the
    // counts in the tests begin at zero.
    ads->calls.clear();
  }
  std::string unit() const { return sdk->settings().interstitialAdUnitId; }
  std::string rewardedUnit() const { return sdk->settings().rewardedAdUnitId; }
};

TEST(Ads, InitialisationLoadsBothKindsAndShowsTheBanner) {
  // Uses the plain fixture because AdsFixture has already fired the initialised event and thrown
  // away the calls counted here.
  SdkFixture f;
  f.Start();
  EXPECT_EQ(f.ads->Count("LoadInterstitial"), 0);
  f.AdsInitialized();
  EXPECT_EQ(f.ads->Count("LoadInterstitial"), 1);
  EXPECT_EQ(f.ads->Count("LoadRewarded"), 1);
  EXPECT_EQ(f.ads->Count("CreateBanner"), 1);
  EXPECT_EQ(f.ads->Count("ShowBanner"), 1);
  EXPECT_TRUE(f.sdk->Ads_isBannerShowing);
  f.sdk->ToggleBannerVisibility();
  EXPECT_FALSE(f.sdk->Ads_isBannerShowing);
  EXPECT_EQ(f.ads->Count("HideBanner"), 1);
}

TEST(Ads, PacingDropsAt14_9SecondsAndShowsAt15) {
  AdsFixture f;
  f.ads->interstitialReady = true;
  f.world.RunSeconds(20);
  float now = Time::time();
  // The stamp is in seconds and the interval in milliseconds: 14.9 s elapsed is about 14900, below
  // 15000, so the request is dropped with a log line.
  f.sdk->LastTimeShowAds = now - 14.9f;
  f.sdk->Ads_CheckInterstitialPacing();
  EXPECT_EQ(f.ads->Count("ShowInterstitial"), 0);
  EXPECT_TRUE(f.log.Contains(" < AdInterval: 15000"));
  // The bound is inclusive: exactly 15000 ms elapsed meets the 15000 ms interval and the advert
  // shows.
  f.sdk->LastTimeShowAds = now - 15.0f;
  f.sdk->Ads_CheckInterstitialPacing();
  EXPECT_EQ(f.ads->Count("ShowInterstitial"), 1);
  EXPECT_TRUE(
      f.log.Contains("-------------------------------LastTimeShowAds: 15000 >= AdInterval: 15000"));
  EXPECT_EQ(Time::timeScale(), 0);
  ASSERT_FALSE(f.analytics->events.empty());
  EXPECT_EQ(f.analytics->events.back().name, "dad_play_interstitial");
}

TEST(Ads, FirstInterstitialIsPacedFromLaunch) {
  AdsFixture f;
  f.ads->interstitialReady = true;
  // With no advert shown yet the last-shown time is 0, so the interval counts from launch. This
  // request comes due after about 1 s and is dropped; the one made after 16 s comes due at about
  // 17 s and passes.
  f.sdk->ShowInterstitialDelay(1);
  f.world.RunSeconds(2);
  EXPECT_EQ(f.ads->Count("ShowInterstitial"), 0);  // dropped, not postponed
  f.world.RunSeconds(14);
  EXPECT_EQ(f.ads->Count("ShowInterstitial"), 0);
  f.sdk->ShowInterstitialDelay(1);
  f.world.RunSeconds(1.5);
  EXPECT_EQ(f.ads->Count("ShowInterstitial"), 1);
}

TEST(Ads, IntervalOfZeroOrLessLetsEveryRequestThrough) {
  for (int interval : {0, -1000}) {
    AdsFixture f;
    // Mode 1 makes the local values the ones in use, so the interval set on the next line takes
    // effect.
    DataConfig::SetDataConfigMode(1);
    DataConfig::SetAdInterval(interval);
    f.ads->interstitialReady = true;
    f.sdk->Ads_CheckInterstitialPacing();
    // No time passes between the two calls, and 0 ms elapsed already satisfies an interval of 0 or
    // -1000.
    f.sdk->Ads_CheckInterstitialPacing();
    EXPECT_EQ(f.ads->Count("ShowInterstitial"), 2) << interval;
  }
}

TEST(Ads, ClosingRestartsTheIntervalAndFailingToDisplayDoesNot) {
  AdsFixture f;
  f.ads->interstitialReady = true;
  f.world.RunSeconds(16);
  f.sdk->Ads_CheckInterstitialPacing();
  ASSERT_EQ(Time::timeScale(), 0);
  // A failed display restores time and requests a new load but leaves the last-shown time at 0, so
  // the next request still sees 16 s elapsed and passes.
  f.ads->events().interstitialDisplayFailed(f.unit(), -23);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(f.sdk->LastTimeShowAds, 0);
  EXPECT_EQ(f.ads->Count("LoadInterstitial"), 1);
  f.sdk->Ads_CheckInterstitialPacing();
  // Hiding the advert stamps the current time, so the request that follows sees 0 ms elapsed and
  // is dropped. The count of 2 includes the attempt that failed to display.
  f.ads->events().interstitialHidden(f.unit());
  EXPECT_EQ(f.sdk->LastTimeShowAds, Time::time());
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(f.ads->Count("LoadInterstitial"), 2);
  f.sdk->Ads_CheckInterstitialPacing();
  EXPECT_EQ(f.ads->Count("ShowInterstitial"), 2);  // the interval runs again
}

TEST(Ads, NoInterstitialReadyRequestsALoad) {
  AdsFixture f;
  // Sixteen seconds is past the interval, so the missing advert is the only thing that stops the
  // show.
  f.world.RunSeconds(16);
  f.sdk->Ads_CheckInterstitialPacing();
  EXPECT_EQ(f.ads->Count("ShowInterstitial"), 0);
  EXPECT_EQ(f.ads->Count("LoadInterstitial"), 1);
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST(Ads, FailedLoadsRetryAfter2Then4Then8SecondsAndASuccessResets) {
  AdsFixture f;
  // Runs the world on by the given time and returns the running total of loads. Each pair of calls
  // brackets one delay: 1.9 s is too early for the 2 s retry, and 0.2 s more passes it.
  auto loadsAfter = [&](double seconds) {
    f.world.RunSeconds(seconds);
    return f.ads->Count("LoadInterstitial");
  };
  f.ads->events().interstitialLoadFailed(f.unit(), 204);
  EXPECT_EQ(loadsAfter(1.9), 0);
  EXPECT_EQ(loadsAfter(0.2), 1);  // 2 s
  f.ads->events().interstitialLoadFailed(f.unit(), 204);
  EXPECT_EQ(loadsAfter(3.9), 1);
  EXPECT_EQ(loadsAfter(0.2), 2);  // 4 s
  f.ads->events().interstitialLoadFailed(f.unit(), 204);
  EXPECT_EQ(loadsAfter(7.9), 2);
  EXPECT_EQ(loadsAfter(0.2), 3);  // 8 s
  EXPECT_EQ(f.sdk->interstitialRetryAttempt, 3);
  // A successful load sets the count back to 0, so a later failure would start again from the 2 s
  // delay.
  f.ads->events().interstitialLoaded(f.unit());
  EXPECT_EQ(f.sdk->interstitialRetryAttempt, 0);
  // Rewarded loads follow the same rule with their own count.
  f.ads->events().rewardedLoadFailed(f.rewardedUnit(), 204);
  EXPECT_EQ(f.sdk->rewardedRetryAttempt, 1);
  f.world.RunSeconds(2.1);
  EXPECT_EQ(f.ads->Count("LoadRewarded"), 1);
}

TEST(Ads, RewardedCompletedAnswersTrueOnceAndNothingAtClosing) {
  AdsFixture f;
  std::vector<bool> listened, answers;
  // The listener is told the current state on registering, then again on each change: false now,
  // true on loading, false once the advert is shown.
  f.sdk->RewardedAdListen([&](bool ready) { listened.push_back(ready); });
  f.ads->events().rewardedLoaded(f.rewardedUnit());
  f.ads->rewardedReady = true;
  f.sdk->ShowRewardedAd([&](bool ok) { answers.push_back(ok); });
  EXPECT_EQ(listened, (std::vector<bool>{false, true, false}));
  EXPECT_FALSE(f.sdk->Ads_RewardedAdLoaded);
  EXPECT_EQ(Time::timeScale(), 0);
  // The reward uses up the callback, so the hiding that follows has nobody left to answer; it
  // restores time and requests the next advert.
  f.ads->events().rewardedReceived(f.rewardedUnit(), "coins", 1);
  f.ads->events().rewardedHidden(f.rewardedUnit());
  EXPECT_EQ(answers, (std::vector<bool>{true}));
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(f.ads->Count("LoadRewarded"), 1);
}

TEST(Ads, RewardedClosedEarlyAnswersFalseAndALateRewardStillArrives) {
  AdsFixture f;
  std::vector<bool> answers;
  f.ads->rewardedReady = true;
  f.sdk->ShowRewardedAd([&](bool ok) { answers.push_back(ok); });
  f.ads->events().rewardedHidden(f.rewardedUnit());
  EXPECT_EQ(answers, (std::vector<bool>{false}));
  // Closing early answers false but still leaves room for one late reward, which answers true. A
  // second reward finds nothing left to call.
  f.ads->events().rewardedReceived(f.rewardedUnit(), "coins", 1);  // reported after hiding
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
  f.ads->events().rewardedReceived(f.rewardedUnit(), "coins", 1);
  EXPECT_EQ(answers.size(), 2u);
}

TEST(Ads, TwoQuickRewardedRequestsReplaceTheFirstCallback) {
  AdsFixture f;
  int first = 0;
  std::vector<bool> second;
  f.ads->rewardedReady = true;
  f.sdk->ShowRewardedAd([&](bool) { ++first; });
  // There is one callback slot, so this request overwrites the first, whose caller gets no answer
  // at all, not even false.
  f.sdk->ShowRewardedAd([&](bool ok) { second.push_back(ok); });
  f.ads->events().rewardedReceived(f.rewardedUnit(), "coins", 1);
  f.ads->events().rewardedHidden(f.rewardedUnit());
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, (std::vector<bool>{true}));
}

TEST(Ads, RewardedWithNothingReadyAnswersFalseAtOnceAfterTheListener) {
  AdsFixture f;
  std::vector<std::string> order;
  f.sdk->RewardedAdListen(
      [&](bool ready) { order.push_back(ready ? "listen true" : "listen false"); });
  // With no advert ready the listener hears false first and the caller second, both before this
  // call returns. A load is requested and time keeps running.
  f.sdk->ShowRewardedAd([&](bool ok) { order.push_back(ok ? "answer true" : "answer false"); });
  EXPECT_EQ(order, (std::vector<std::string>{"listen false", "listen false", "answer false"}));
  EXPECT_EQ(f.ads->Count("LoadRewarded"), 1);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(f.sdk->RewardedAdCallback);
}

TEST(Ads, RewardedFailingToDisplayAnswersFalseAndRestoresTime) {
  AdsFixture f;
  std::vector<bool> answers;
  f.ads->rewardedReady = true;
  f.sdk->ShowRewardedAd([&](bool ok) { answers.push_back(ok); });
  // Unlike an early closing, a failed display ends the request: the caller hears false, time runs
  // again and a later hidden event adds no answer.
  f.ads->events().rewardedDisplayFailed(f.rewardedUnit(), -23);
  EXPECT_EQ(answers, (std::vector<bool>{false}));
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_TRUE(f.log.Contains("-23"));
  f.ads->events().rewardedHidden(f.rewardedUnit());  // nothing pending any more
  EXPECT_EQ(answers.size(), 1u);
}

TEST(Ads, ServiceNeverInitialisedLoadsNothingAndAnswersFalse) {
  SdkFixture f;
  f.Start();
  f.ads->interstitialReady = true;  // a ready advert is never shown without the start
  std::vector<bool> answers;
  f.sdk->ShowRewardedAd([&](bool ok) { answers.push_back(ok); });
  EXPECT_EQ(answers, (std::vector<bool>{false}));
  EXPECT_EQ(f.ads->Count("CreateBanner"), 0);
}

}  // namespace
