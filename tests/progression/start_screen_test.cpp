/*
 * Checks which taps on the start screen begin a level, and how a VIP visit changes the rules. The
 * saved level and the DataConfig values decide on the visit, so they are set before
 * BootToStartScreen. After the boot, taps go through the fixture's input and the outcome is read
 * from StartScene and VIPCustomer. An accepted start sets starting() and brings up the mask, and
 * the game scene loads afterwards.
 */
#include "progression/start_screen.h"

#include "../flow/front_fixture.h"
#include "flow/global.h"
#include "flow/process_manager.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "progression/ui_mask.h"
#include "progression/vip_customer.h"

using namespace engine;
using ember::StartScene;
using ember::VIPCustomer;

TEST(StartScreen, TapOnTheRoomStartsTheLevelThroughTheMask) {
  FrontFixture f;
  f.BootToStartScreen();
  EXPECT_TRUE(f.Find("ButtonTapToStart"));
  EXPECT_FALSE(f.Find("ButtonNoThanks"));
  GameObject* label = f.Find("Customer/MsgCloud(Clone)/Text");
  ASSERT_TRUE(label);
  EXPECT_EQ(label->GetComponent<ui::Text>()->text, "LEVEL 1");
  f.TapAt({270, 480});
  // The start is accepted at once, but the scene changes later, behind the mask, so the load is
  // awaited for up to 200 frames.
  EXPECT_TRUE(StartScene::instance->starting());
  EXPECT_TRUE(ember::UIMask::instance->maskOverlay01->activeSelf());
  ASSERT_TRUE(f.world.RunUntil([&] { return f.world.activeSceneName() == "GameScene"; }, 200));
}

// One booted screen goes through every refusal in turn. Each view is closed again before the next
// case, so that a refusal comes from the case being tried and not from a view left open.
TEST(StartScreen, TapsOnButtonsOrWithThreeFingersDoNotStart) {
  FrontFixture f;
  f.BootToStartScreen();
  f.Tap("ButtonStore");
  EXPECT_FALSE(StartScene::instance->starting());
  f.TapAt({270, 480});  // the open store takes every tap
  EXPECT_FALSE(StartScene::instance->starting());
  f.Tap("ButtonCloseStore");
  f.Tap("ButtonUpgrade");
  f.TapAt({270, 480});  // the upgrade view is open: no start
  EXPECT_FALSE(StartScene::instance->starting());
  f.Tap("ButtonBack");
  // Leaves the closing of the upgrade view well behind, so that the finger count is what holds the
  // start back.
  f.world.RunSeconds(3);
  // Three fingers down at once.
  f.world.rawInput().touches = {{1, {100, 500}}, {2, {200, 500}}, {3, {300, 500}}};
  f.world.RunFrames(2);
  // Lifting the fingers is tested as well as putting them down: the release must not pass for a
  // tap.
  f.world.rawInput().touches.clear();
  f.world.RunFrames(2);
  EXPECT_FALSE(StartScene::instance->starting());
  // The start button starts it.
  f.Tap("ButtonTapToStart");
  // Shows that the screen could start all along, so the refusals above were not caused by a stuck
  // state.
  EXPECT_TRUE(StartScene::instance->starting());
}

TEST(StartScreen, VipVisitByAdvertOffersTheDeclineAfterThreeSeconds) {
  FrontFixture f;
  f.UseLocalTuning();
  // Play type 1 replaces the plain start button with the advert one, and the decline button joins
  // it later.
  DataConfig::SetBunrer_VIpCustomerPlayType(1);
  PlayerPrefs::SetInt("currentLevel", 5);
  f.BootToStartScreen();
  ASSERT_TRUE(VIPCustomer::isLevelVipCustomer);
  GameObject* cloud = f.Find("Customer/MsgCloud(Clone)");
  ASSERT_TRUE(cloud);
  EXPECT_EQ(cloud->GetComponent<ui::Image>()->sprite, VIPCustomer::instance->cloudVip);
  EXPECT_FALSE(f.Find("Customer/MsgCloud(Clone)/Text"));  // no level number on a visit
  EXPECT_TRUE(f.Find("ButtonTapToStart_WatchAds"));
  EXPECT_FALSE(f.Find("ButtonTapToStart"));
  f.TapAt({270, 480});
  EXPECT_FALSE(StartScene::instance->starting());  // no tap-anywhere on a visit
  EXPECT_FALSE(f.Find("ButtonNoThanks"));
  // Just past the three seconds for which the decline button is held back.
  f.world.RunSeconds(3.1);
  ASSERT_TRUE(f.Find("ButtonNoThanks"));
  f.Tap("ButtonNoThanks");
  EXPECT_TRUE(StartScene::instance->starting());
  // Declining skips the visit: the level moves on from 5 to 6 and the VIP flag is dropped, so a
  // regular level starts.
  EXPECT_EQ(Global::_curLevel, 6);
  EXPECT_FALSE(VIPCustomer::isLevelVipCustomer);
}

TEST(StartScreen, AdvertButtonFollowsReadinessWithoutATap) {
  FrontFixture f;
  f.UseLocalTuning();
  DataConfig::SetBunrer_VIpCustomerPlayType(1);
  PlayerPrefs::SetInt("currentLevel", 10);
  f.BootToStartScreen();
  StartScene* start = StartScene::instance;
  ASSERT_TRUE(start->ImageTapToStart_WatchAds);
  // TapToStart_WatchAds_2 is the look without an advert and TapToStart_WatchAds_1 the look with
  // one.
  EXPECT_EQ(start->ImageTapToStart_WatchAds->sprite, start->TapToStart_WatchAds_2);
  // Only the flag is changed, with no advert event raised, so the screen has to notice it by
  // itself within a frame.
  ThirdPartySDK::instance->Ads_RewardedAdLoaded = true;
  f.world.RunFrames(1);
  EXPECT_EQ(start->ImageTapToStart_WatchAds->sprite, start->TapToStart_WatchAds_1);
  // With an advert ready, a completed advert starts the visit.
  ASSERT_TRUE(f.ads->events().initialized);
  f.ads->events().initialized();
  f.ads->rewardedReady = true;
  f.Tap("ButtonTapToStart_WatchAds");
  f.ads->events().rewardedReceived("", "coins", 1);
  f.world.RunFrames(2);
  EXPECT_TRUE(start->starting());
  // Unlike a decline, a completed advert keeps the visit, so the flag must still be set.
  EXPECT_TRUE(VIPCustomer::isLevelVipCustomer);
}

// No play type is set here, so the visit shows the plain start button. A tap on the room is still
// refused, although the same tap starts a regular level.
TEST(StartScreen, VipVisitByTapNeedsTheStartButton) {
  FrontFixture f;
  PlayerPrefs::SetInt("currentLevel", 5);
  f.BootToStartScreen();
  ASSERT_TRUE(VIPCustomer::isLevelVipCustomer);
  f.TapAt({270, 480});
  EXPECT_FALSE(StartScene::instance->starting());
  f.Tap("ButtonTapToStart");
  EXPECT_TRUE(StartScene::instance->starting());
}

TEST(StartScreen, VipStripShowsTheIntervalsLayoutAndRetryIsNoVisit) {
  FrontFixture f;
  f.UseLocalTuning();
  DataConfig::SetBurner_VipCustomerInterval(4);
  // With an interval of 4, level 4 is a visit, and the strip picks the grid whose name ends in
  // that interval.
  PlayerPrefs::SetInt("currentLevel", 4);
  f.BootToStartScreen();
  EXPECT_TRUE(VIPCustomer::isLevelVipCustomer);
  EXPECT_TRUE(f.Find("StartCanvas/VipCustomer/Popup/GridVipCustomers4"));
  EXPECT_FALSE(f.Find("StartCanvas/VipCustomer/Popup/GridVipCustomers5"));
  EXPECT_TRUE(f.Find("StartCanvas/VipCustomer/VIP"));
  // Back on the start screen for the same level (a failed visit): a regular level.
  f.world.LoadScene("StartScene");
  f.world.RunFrames(3);
  // The saved level is still 4, so the level number alone does not decide: the first showing of
  // the visit has to be remembered.
  EXPECT_FALSE(VIPCustomer::isLevelVipCustomer);
}

TEST(StartScreen, IntervalOutOfRangeHidesTheStrip) {
  FrontFixture f;
  f.UseLocalTuning();
  DataConfig::SetBurner_VipCustomerInterval(7);
  // Level 7 would fall exactly on an interval of 7, so the missing visit comes from the interval
  // being out of range and not from the level.
  PlayerPrefs::SetInt("currentLevel", 7);
  f.BootToStartScreen();
  EXPECT_FALSE(VIPCustomer::isLevelVipCustomer);
  EXPECT_FALSE(f.Find("StartCanvas/VipCustomer/Popup"));
}
