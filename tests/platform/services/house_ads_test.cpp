/*
 * Drives the house advert provider through loading, showing and closing, and compares the events
 * it raises with an expected list. Time is whatever the last Poll was given, in seconds, so the
 * tests need no waiting. An advert has to be loaded, and its latency polled past, before it can be
 * shown, and showing spends it. The last test runs the provider inside a world, with the overlay
 * drawing the advert and a scripted finger closing it.
 */
#include "platform/services/house_ads.h"

#include <gtest/gtest.h>

using namespace services;

namespace {

// Records the provider's events in order.
struct Events {
  std::vector<std::string> seen;
  // The callbacks hold a pointer to this object, so it must not be copied or moved, and it must be
  // alive whenever the provider raises an event.
  explicit Events(HouseAds& ads) {
    AdEvents& e = ads.events();
    e.initialized = [this] { seen.push_back("initialized"); };
    e.interstitialLoaded = [this](const std::string&) { seen.push_back("i loaded"); };
    e.interstitialLoadFailed = [this](const std::string&, int c) {
      seen.push_back("i load failed " + std::to_string(c));
    };
    e.interstitialDisplayed = [this](const std::string&) { seen.push_back("i displayed"); };
    e.interstitialDisplayFailed = [this](const std::string&, int) {
      seen.push_back("i display failed");
    };
    e.interstitialHidden = [this](const std::string&) { seen.push_back("i hidden"); };
    e.rewardedLoaded = [this](const std::string&) { seen.push_back("r loaded"); };
    e.rewardedLoadFailed = [this](const std::string&, int) { seen.push_back("r load failed"); };
    e.rewardedDisplayed = [this](const std::string&) { seen.push_back("r displayed"); };
    e.rewardedDisplayFailed = [this](const std::string&, int) {
      seen.push_back("r display failed");
    };
    e.rewardedHidden = [this](const std::string&) { seen.push_back("r hidden"); };
    e.rewardedReceived = [this](const std::string&, const std::string&, int) {
      seen.push_back("r reward");
    };
  }
};

// Adverts are ready one second after the request and count down for four. Without autoClose a
// finished advert stays up until CloseShowing.
HouseAdSettings Quick(AdOutcome outcome, bool autoClose = true) {
  HouseAdSettings s;
  s.loadLatencySeconds = 1;
  s.countdownSeconds = 4;
  s.outcome = outcome;
  s.autoClose = autoClose;
  return s;
}

TEST(HouseAds, LoadsAfterTheLatencyThenPlaysItsCountdown) {
  HouseAds ads(Quick(AdOutcome::Complete));
  Events ev(ads);
  ads.Initialize();
  ads.Poll(0);
  ads.LoadRewarded("r");
  ads.Poll(0.9);
  EXPECT_FALSE(ads.IsRewardedReady("r"));
  ads.Poll(1.0);
  EXPECT_TRUE(ads.IsRewardedReady("r"));
  ads.ShowRewarded("r");
  EXPECT_TRUE(ads.showing());
  // Show takes no time of its own, so the countdown runs from the last Poll: from 1.0 to 5.0, with
  // 0.1 left at 4.9.
  ads.Poll(4.9);
  EXPECT_NEAR(ads.secondsLeft(), 0.1, 1e-9);
  EXPECT_EQ(ev.seen, (std::vector<std::string>{"initialized", "r loaded", "r displayed"}));
  // The reward must come before the hidden event, so a game that resumes on hidden already knows
  // of it.
  ads.Poll(5.0);
  EXPECT_EQ(ev.seen, (std::vector<std::string>{"initialized", "r loaded", "r displayed", "r reward",
                                               "r hidden"}));
  EXPECT_FALSE(ads.IsRewardedReady("r"));  // spent
}

TEST(HouseAds, ClosedBeforeTheCountdownPaysNothing) {
  HouseAds ads(Quick(AdOutcome::Complete, /*autoClose=*/false));
  Events ev(ads);
  ads.LoadRewarded("r");
  ads.Poll(1);
  ads.ShowRewarded("r");
  ads.Poll(2);
  // One second into the four, the advert closes with a hidden event and no reward.
  ads.CloseShowing();
  EXPECT_EQ(ev.seen, (std::vector<std::string>{"r loaded", "r displayed", "r hidden"}));
  // Watched to the end, the close button comes after the reward.
  ads.LoadRewarded("r");
  // The second load was asked for at 2 and is ready at 3; shown then, it ends at 7. The reward is
  // earned while the advert still shows.
  ads.Poll(3);
  ads.ShowRewarded("r");
  ads.Poll(7);
  EXPECT_TRUE(ads.rewardEarned());
  EXPECT_TRUE(ads.showing());
  ads.CloseShowing();
  EXPECT_EQ(ev.seen.back(), "r hidden");
  EXPECT_EQ(ev.seen.at(ev.seen.size() - 2), "r reward");
}

TEST(HouseAds, ScriptedOutcomesAndFillRate) {
  {
    HouseAds ads(Quick(AdOutcome::CloseEarly));
    Events ev(ads);
    ads.LoadInterstitial("i");
    ads.Poll(1);
    ads.ShowInterstitial("i");
    // Two seconds into the countdown the scripted early close has already hidden the advert.
    ads.Poll(3);
    EXPECT_EQ(ev.seen, (std::vector<std::string>{"i loaded", "i displayed", "i hidden"}));
  }
  {
    HouseAds ads(Quick(AdOutcome::FailDisplay));
    Events ev(ads);
    ads.LoadRewarded("r");
    ads.Poll(1);
    // The failure is reported from within the call, and no hidden event follows a display that
    // never began.
    ads.ShowRewarded("r");
    EXPECT_EQ(ev.seen, (std::vector<std::string>{"r loaded", "r display failed"}));
    EXPECT_FALSE(ads.showing());
  }
  HouseAdSettings empty = Quick(AdOutcome::Complete);
  // No load is ever filled, yet the failure still waits for the latency and arrives with the Poll.
  empty.fillRate = 0;
  HouseAds ads(empty);
  Events ev(ads);
  ads.LoadInterstitial("i");
  ads.Poll(1);
  ads.ShowInterstitial("i");  // nothing loaded: cannot display
  EXPECT_EQ(ev.seen, (std::vector<std::string>{"i load failed 204", "i display failed"}));
}

}  // namespace

#include "platform/engine/engine.h"
#include "platform/engine/ui/ui_layout.h"
#include "platform/services/house_ad_overlay.h"
#include "platform/services/service_hub.h"

namespace {

TEST(HouseAdOverlay, AdvertIsOnScreenUntilItsCloseButtonIsTapped) {
  engine::World world;
  // The hub takes ownership of the provider; the reference stays usable while the world lives.
  auto& ads = world.GetSystem<ServiceHub>().Install(
      std::make_unique<HouseAds>(Quick(AdOutcome::Complete, /*autoClose=*/false)));
  world.GetSystem<HouseAdOverlay>().Attach(&ads);
  Events ev(ads);
  ads.LoadRewarded("r");
  // 70 frames at 60 per second are about 1.17 seconds, just past the load latency.
  world.RunFrames(70);  // a second of real time
  ads.ShowRewarded("r");
  // The overlay needs a step to build its objects before Find can see them.
  world.StepFixed();
  ASSERT_NE(world.Find("HouseAdvert"), nullptr);
  engine::GameObject* close = world.Find("HouseAdClose");
  ASSERT_NE(close, nullptr);
  auto point = engine::ui::Layout::ScreenPointOf(close);
  ASSERT_TRUE(point);
  engine::ScriptedInput finger;
  world.SetInputDriver(&finger);
  finger.Tap(*point);
  // The tap needs frames for its press and release. Three are far fewer than the countdown, so no
  // reward is expected.
  world.RunFrames(3);
  EXPECT_EQ(ev.seen, (std::vector<std::string>{"r loaded", "r displayed", "r hidden"}));
  EXPECT_EQ(world.Find("HouseAdvert"), nullptr);
  // The driver is declared after the world and destroyed before it, so the world must let go of it
  // here.
  world.SetInputDriver(nullptr);
}

}  // namespace
