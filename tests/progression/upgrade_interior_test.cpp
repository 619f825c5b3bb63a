/*
 * Plays the restaurant upgrade view on a booted start screen: opening it, paying for a step with
 * coins or an advert, and leaving again. The stored level decides which pieces are shown and which
 * step is on offer. A test creates the fixture, which stores coins and level, then calls Boot and
 * Open in that order. The offer is either the coin button or the advert button, and it disappears
 * once the eighth step is bought.
 */
#include <gtest/gtest.h>

#include "../flow/front_fixture.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "progression/upgrade_interior.h"

using namespace engine;
using ember::UpgradeInterior;

namespace {

struct UpgradeFixture : FrontFixture {
  UpgradeInterior* upgrade = nullptr;
  // Boot is left to the test so that it can still change the tuning first, as the one that sets
  // the advert rate does.
  UpgradeFixture(int coins, int level) {
    PlayerPrefs::SetInt("currentCoin", coins);
    PlayerPrefs::SetInt("CurrentUpgradeInteriorLevel", level);
    UseLocalTuning();
  }
  // Kept out of the constructor because ASSERT_TRUE returns from the function it is in, which
  // works only in one returning void. An advert is loaded here so that the advert offer can be
  // used.
  void Boot() {
    BootToStartScreen();
    ads->events().initialized();
    ads->events().rewardedLoaded("");
    world.RunFrames(2);
    upgrade = UpgradeInterior::instance.get();
    ASSERT_TRUE(upgrade);
  }
  void Open() {
    Tap("ButtonUpgrade");
    // Gives the camera time to reach the view position.
    world.RunSeconds(2);
  }
  // A button under a hidden parent counts as not shown, and so does one that does not exist.
  bool Shown(const char* name) {
    GameObject* go = Find(name);
    return go && go->activeInHierarchy();
  }
  // Steps count from 1, and a piece that cannot be found reads as off.
  bool PieceOn(int step) {
    GameObject* piece = upgrade->RestaurantStaticSet->Find(UpgradeInterior::PieceName(step));
    return piece && piece->activeSelf();
  }
  int Spends() {
    int n = 0;
    for (const auto& e : analytics->events) n += e.name == "spend_virtual_currency";
    return n;
  }
};

}  // namespace

TEST(UpgradeInterior, BoughtPiecesShowAndTheViewHidesTheStartScreen) {
  UpgradeFixture f(0, 3);
  f.Boot();
  // At level 3 the pieces of steps 1 to 3 are on and those of 4 to 8 are off.
  for (int step = 1; step <= 8; ++step) EXPECT_EQ(f.PieceOn(step), step <= 3) << step;
  f.Open();
  EXPECT_TRUE(f.upgrade->isOpened);
  EXPECT_FALSE(f.Shown("ButtonTapToStart"));
  EXPECT_FALSE(f.Shown("ButtonStore"));
  EXPECT_FALSE(f.Shown("Customer"));
  EXPECT_TRUE(f.Shown("ButtonBack"));
  EXPECT_NEAR(glm::distance(f.upgrade->mainCamera->transform().position(), f.upgrade->viewPosition),
              0, 0.02f);
  f.Tap("ButtonBack");
  EXPECT_TRUE(f.upgrade->isOpened);  // until the camera is home
  f.world.RunSeconds(3);
  EXPECT_FALSE(f.upgrade->isOpened);
  EXPECT_TRUE(f.Shown("ButtonTapToStart"));
  EXPECT_TRUE(f.Shown("Customer"));
}

TEST(UpgradeInterior, LastStepCostsThreeHundredAndEmptiesTheOffer) {
  // Level 7 leaves one step of eight, and 300 coins match its price exactly, so an equal balance
  // has to count as enough and ends at 0.
  UpgradeFixture f(300, 7);
  f.Boot();
  f.Open();
  EXPECT_EQ(f.upgrade->CurrentUpgradeInteriorPrice, 300);
  ASSERT_TRUE(f.Shown("ButtonUpgradeWithCoin"));  // affordable, first step of the visit
  EXPECT_EQ(f.Find("ButtonUpgradeWithCoin/Price")->GetComponent<ui::Text>()->text, "300");
  f.Tap("ButtonUpgradeWithCoin");
  EXPECT_EQ(UpgradeInterior::CurrentUpgradeInteriorLevel(), 8);
  EXPECT_EQ(PlayerPrefs::GetInt("currentCoin"), 0);
  EXPECT_TRUE(f.PieceOn(8));
  EXPECT_TRUE(f.upgrade->VFX_UpgradeInteriors->Find(UpgradeInterior::EffectName(8))->activeSelf());
  EXPECT_EQ(f.Spends(), 1);
  EXPECT_FALSE(f.Shown("ButtonUpgradeWithCoin"));
  EXPECT_FALSE(f.Shown("ButtonUpgradeWithAD"));
  // The camera turns towards the new piece.
  f.world.RunSeconds(2);
  // The angles are indexed from 0, so step 8 uses entry 7.
  EXPECT_NEAR(f.upgrade->curRotationY, UpgradeInterior::lookAtUpgrades[7], 0.02f);
}

TEST(UpgradeInterior, UnaffordableCoinOfferIsRefusedAndAnAdvertStepKeepsTheAdvertOffer) {
  // A rate of -1 always chooses the coin button, 100 always the advert.
  for (int rate : {-1, 100}) {
    UpgradeFixture f(120, 1);
    DataConfig::SetBurner_RoomDecoration_AdButtonRate(rate);
    f.Boot();
    f.Open();
    bool coin = rate < 0;
    ASSERT_EQ(f.Shown("ButtonUpgradeWithCoin"), coin) << rate;
    ASSERT_EQ(f.Shown("ButtonUpgradeWithAD"), !coin) << rate;
    if (coin) {
      // 120 coins do not cover this step, and the button shows that through its sprite while
      // staying visible.
      EXPECT_EQ(f.upgrade->ImageUpgradeBtn->sprite, f.upgrade->SpriteUpgrade1_2);
      f.Tap("ButtonUpgradeWithCoin");
      EXPECT_EQ(UpgradeInterior::CurrentUpgradeInteriorLevel(), 1);
      EXPECT_EQ(PlayerPrefs::GetInt("currentCoin"), 120);
      continue;
    }
    // An advert closed early pays nothing; a completed one pays one step, once.
    f.ads->rewardedReady = true;
    f.Tap("ButtonUpgradeWithAD");
    f.ads->events().rewardedHidden("");
    f.world.RunFrames(2);
    EXPECT_EQ(UpgradeInterior::CurrentUpgradeInteriorLevel(), 1);
    f.ads->events().rewardedLoaded("");
    f.world.RunFrames(2);
    f.Tap("ButtonUpgradeWithAD");
    f.ads->events().rewardedReceived("", "coins", 1);
    f.ads->events().rewardedReceived("", "coins", 1);
    f.world.RunFrames(2);
    EXPECT_EQ(UpgradeInterior::CurrentUpgradeInteriorLevel(), 2);
    // A step paid with an advert spends no coins, so no spend event is sent.
    EXPECT_EQ(f.Spends(), 0);
    // Rich now, but after an advert step the offer stays the advert.
    PlayerPrefs::SetInt("currentCoin", 5000);
    DataConfig::SetBurner_RoomDecoration_AdButtonRate(-1);
    // Chooses the offer again without leaving the view. With 5000 coins and a rate of -1 the coin
    // button would be expected, so the advert button can only come from the advert step before.
    f.upgrade->ShowBtnUpgradeInterior();
    EXPECT_TRUE(f.Shown("ButtonUpgradeWithAD"));
    EXPECT_FALSE(f.Shown("ButtonUpgradeWithCoin"));
  }
}

TEST(UpgradeInterior, ReenteringRestoresTheOfferInsteadOfDrawingAgain) {
  UpgradeFixture f(0, 0);
  f.Boot();
  f.Open();
  bool coin = f.Shown("ButtonUpgradeWithCoin");
  // Either button may be drawn first, but exactly one of them is shown.
  EXPECT_NE(coin, f.Shown("ButtonUpgradeWithAD"));
  // One match could be luck, so the visit is repeated: at even odds, a fresh draw on each visit
  // would match all six times only once in 64 runs.
  for (int visit = 0; visit < 6; ++visit) {
    f.Tap("ButtonBack");
    f.world.RunSeconds(3);
    f.Open();
    EXPECT_EQ(f.Shown("ButtonUpgradeWithCoin"), coin) << visit;
  }
}
