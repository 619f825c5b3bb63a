#include <gtest/gtest.h>

#include <climits>

#include "../flow/front_fixture.h"
#include "content/ui/screen_builders.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/text.h"
#include "progression/result.h"
#include "progression/ui_coin.h"
#include "progression/vip_customer.h"

using namespace engine;
using ember::Result;

namespace {

Result* ResultOnScreen(FrontFixture& f) {
  f.world.BeginBuild();
  GameObject* canvas = ui::Layout::CreateCanvas("GameCanvas", {1080, 1920}, 0, 10);
  ember::content::BuildUICoin(canvas);
  Result* result = ember::content::BuildResultScreen(canvas)->GetComponent<Result>();
  f.world.EndBuild();
  f.world.RunFrames(1);
  return result;
}

// A VIP level's result over a booted start screen, with a rewarded advert loaded.
Result* VipResultWithAdvertLoaded(FrontFixture& f) {
  f.BootToStartScreen();
  f.ads->events().initialized();
  f.ads->events().rewardedLoaded("");
  f.world.RunFrames(1);
  ember::VIPCustomer::isLevelVipCustomer = true;
  return ResultOnScreen(f);
}

}  // namespace

TEST(ResultAdvert, VipAdvertPaysTheTripledBonusOnce) {
  FrontFixture f;
  f.UseLocalTuning();
  DataConfig::SetBurner_VipCustomerBonusRate(2);
  Result* result = VipResultWithAdvertLoaded(f);
  result->Show(2);
  EXPECT_EQ(result->CoinReward, 40);
  auto* label = result->ButtonWatchAds->transform().Find("Text");
  EXPECT_EQ(label->gameObject()->GetComponent<ui::Text>()->text, "120");
  EXPECT_FLOAT_EQ(label->localScale().x, 0.75f);
  EXPECT_FLOAT_EQ(result->ButtonWatchAds->transform().Find("Image")->localScale().x, 0.85f);
  EXPECT_TRUE(result->ButtonWatchAds->interactable);

  int before = PlayerPrefs::GetInt("currentCoin");
  f.ads->rewardedReady = true;
  result->ButtonWatchAds->Press();
  f.ads->events().rewardedReceived("", "coins", 1);
  f.world.RunFrames(1);
  EXPECT_EQ(PlayerPrefs::GetInt("currentCoin"), before + 120);
  // A fresh advert loading afterwards does not reopen the paid reward.
  f.ads->events().rewardedLoaded("");
  f.world.RunFrames(1);
  EXPECT_FALSE(result->ButtonWatchAds->interactable);
  result->ButtonWatchAds->Press();
  f.ads->events().rewardedReceived("", "coins", 1);
  result->Claim();
  f.world.RunFrames(1);
  EXPECT_EQ(PlayerPrefs::GetInt("currentCoin"), before + 120);
}

TEST(ResultAdvert, FailedAdvertLeavesBothButtonsUsable) {
  FrontFixture f;
  f.BootToStartScreen();
  f.ads->events().initialized();
  Result* result = ResultOnScreen(f);
  result->Show(3);
  EXPECT_EQ(result->CoinReward, 30);
  EXPECT_FALSE(result->ButtonWatchAds->interactable);  // no advert loaded yet
  int before = PlayerPrefs::GetInt("currentCoin");
  result->WatchAds();  // none ready: answers false at once
  f.world.RunSeconds(2.1);
  EXPECT_EQ(PlayerPrefs::GetInt("currentCoin"), before);
  EXPECT_TRUE(result->ButtonClaim->gameObject()->activeSelf());
  EXPECT_TRUE(result->ButtonClaim->interactable);
  result->ButtonClaim->Press();
  EXPECT_EQ(PlayerPrefs::GetInt("currentCoin"), before + 30);
}

// A base of 1000 on a VIP visit with a bonus rate of five million is more than
// an int holds: the reward, the advert's tripled value and the balance they
// are paid into stop at the largest int instead of wrapping negative. A
// stored balance too large for an int reads as the largest int, so it is the
// same case.
TEST(ResultAdvert, HugeRewardsAndBalancesStopAtTheLargestInt) {
  FrontFixture f;
  f.UseLocalTuning();
  DataConfig::SetBurner_ResultCoinThreeStarSetValue(1000);
  DataConfig::SetBurner_VipCustomerBonusRate(5'000'000);
  PlayerPrefs::SetInt("currentCoin", INT_MAX - 5);
  Result* result = VipResultWithAdvertLoaded(f);
  result->Show(3);
  EXPECT_EQ(result->CoinReward, INT_MAX);
  auto* label = result->ButtonWatchAds->transform().Find("Text");
  EXPECT_EQ(label->gameObject()->GetComponent<ui::Text>()->text, "2147483647");

  f.ads->rewardedReady = true;
  result->ButtonWatchAds->Press();
  f.ads->events().rewardedReceived("", "coins", 1);
  f.world.RunFrames(1);
  EXPECT_EQ(result->CoinReward, INT_MAX);
  EXPECT_EQ(PlayerPrefs::GetInt("currentCoin"), INT_MAX);
  // Once the advert has closed, the counter rolls up to the balance and stops there.
  f.ads->events().rewardedHidden("");
  f.world.RunSeconds(1);
  ASSERT_TRUE(ember::UICoin::instance);
  EXPECT_EQ(ember::UICoin::instance->TextCoin->text, "2147483647");
}
