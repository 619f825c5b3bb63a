// The chest screen: keys open chests, one may hold an item, an advert refills
// the keys, declining remembers the item; every way out is the start screen.
#include <gtest/gtest.h>

#include "bonus_screens_fixture.h"
#include "progression/chest_bonus.h"
#include "progression/item_family.h"
#include "progression/result.h"
#include "progression/store.h"

using ember::ChestBonus;
namespace ItemFamily = ember::ItemFamily;

namespace {

void ThreeKeys() {
  ChestBonus::SetKeysCollected(3);
}

// The chests in screen order, the item chest's index aside.
std::vector<ember::Chest*> Chests(ChestBonus& bonus) {
  std::vector<ember::Chest*> out;
  for (auto& c : bonus.chests) out.push_back(c.get());
  return out;
}

ember::Chest* CoinChest(ChestBonus& bonus, int nth) {
  for (ember::Chest* c : Chests(bonus))
    if (!c->isSkin && !c->isOpened && nth-- == 0) return c;
  return nullptr;
}

}  // namespace

TEST(ChestBonus, FewerThanThreeKeysGoStraightBackToTheStartScreen) {
  BonusScreens f;
  f.Build([] { ChestBonus::SetKeysCollected(2); });
  ember::Result::ChestBonusShow();
  f.world.RunFrames(2);
  EXPECT_TRUE(f.BackOnStartScreen());
}

TEST(ChestBonus, KeysWritesAreCappedAtThree) {
  BonusScreens f;
  f.Build();
  ChestBonus::SetKeysCollected(5);
  EXPECT_EQ(ChestBonus::KeysCollected(), 3);
}

// Six chests and three keys: after three the advert offer shows, its decline two
// seconds later; a completed advert gives three keys; the last chest opened
// returns to the start screen 1.5 s later. The item chest grants its item in
// the owned-items form and selects it.
TEST(ChestBonus, AdvertRefillsTheKeysAndTheLastChestEndsTheBonus) {
  BonusScreens f;
  f.Build(ThreeKeys);
  f.chest->Show();
  ASSERT_TRUE(f.chest->shown());
  ASSERT_EQ(f.chest->chests.size(), 6u);
  ASSERT_GE(f.chest->itemChest(), 0) << "b1,b2 hold unowned burners";
  ember::Chest* item = f.chest->chests[f.chest->itemChest()].get();
  int coinsBefore = f.Coins();
  int expectedCoins = 0;

  for (int i = 0; i < 3; ++i) {
    ember::Chest* c = CoinChest(*f.chest, 0);
    expectedCoins += c->CoinReward;
    EXPECT_TRUE(c->CoinReward >= 15 && c->CoinReward <= 35 && c->CoinReward % 5 == 0);
    c->openChest();
  }
  EXPECT_EQ(ChestBonus::KeysCollected(), 0);
  EXPECT_EQ(f.Coins(), coinsBefore + expectedCoins);
  // Out of keys: a chest does not open.
  CoinChest(*f.chest, 0)->openChest();
  EXPECT_EQ(f.Coins(), coinsBefore + expectedCoins);

  f.world.RunSeconds(0.6);
  engine::GameObject* decline = f.chest->AdsPanel->GetChild(0);
  EXPECT_TRUE(f.chest->AdsPanel->activeSelf());
  EXPECT_FALSE(f.chest->KeyPanel->activeSelf());
  EXPECT_FALSE(decline->activeSelf());
  f.world.RunSeconds(2.1);
  EXPECT_TRUE(decline->activeSelf());

  f.LoadAdvert();
  auto* watch = f.ButtonNamed("ButtonChestWatchAds");
  watch->Press();
  watch->Press();  // a second tap while the advert plays asks for nothing more
  f.CompleteAdvert();
  EXPECT_EQ(ChestBonus::KeysCollected(), 3);
  EXPECT_TRUE(f.chest->KeyPanel->activeSelf());
  EXPECT_EQ(f.Events("dad_play_reward"), 1);

  std::string name = f.chest->currItemName;
  int index = item->IndexOfSkin;
  item->openChest();
  EXPECT_EQ(ItemFamily::Owned("burners")[std::to_string(index)], name);
  EXPECT_EQ(ItemFamily::SelectedItem("burners"), name);
  EXPECT_EQ(ItemFamily::SelectedIndex("burners"), index);
  CoinChest(*f.chest, 0)->openChest();
  CoinChest(*f.chest, 0)->openChest();
  f.world.RunSeconds(1.4);
  EXPECT_FALSE(f.BackOnStartScreen());
  f.world.RunSeconds(0.2);
  EXPECT_TRUE(f.BackOnStartScreen());
}

TEST(ChestBonus, FailedOrEarlyClosedAdvertsGiveNoKeys) {
  BonusScreens f;
  f.Build(ThreeKeys);
  f.chest->Show();
  for (int i = 0; i < 3; ++i) CoinChest(*f.chest, 0)->openChest();
  f.world.RunSeconds(0.6);
  auto* watch = f.ButtonNamed("ButtonChestWatchAds");
  watch->Press();  // none loaded: answered false at once
  EXPECT_EQ(ChestBonus::KeysCollected(), 0);
  EXPECT_TRUE(watch->interactable);
  f.LoadAdvert();
  watch->Press();
  f.CloseAdvertEarly();
  EXPECT_EQ(ChestBonus::KeysCollected(), 0);
  EXPECT_TRUE(f.chest->AdsPanel->activeSelf());
}

TEST(ChestBonus, DecliningRemembersTheItem) {
  BonusScreens f;
  f.Build([] {
    ThreeKeys();
    DataConfig::SetDataConfigMode(1);
    DataConfig::SetChestBonusItemCategories("item1");
  });
  f.chest->Show();
  std::string declined = f.chest->currItemName;
  ASSERT_FALSE(declined.empty());
  for (int i = 0; i < 3; ++i) CoinChest(*f.chest, 0)->openChest();
  f.world.RunSeconds(2.7);
  f.ButtonNamed("ButtonChestNoThanks")->Press();
  EXPECT_EQ(ChestBonus::ChestBonusIgnoreItems(), declined + ",");
  f.world.RunFrames(2);
  EXPECT_TRUE(f.BackOnStartScreen());
}

TEST(ChestBonus, WithEveryPageItemOwnedAllChestsHoldCoins) {
  BonusScreens f;
  f.Build([] {
    ThreeKeys();
    for (int i = 0; i < 18; ++i) ItemFamily::AddNewSlot("burners", i, ember::Store::NameBurners[i]);
  });
  f.chest->Show();
  EXPECT_EQ(f.chest->itemChest(), -1);
  EXPECT_FALSE(f.chest->TransformSkin->activeSelf());
  EXPECT_TRUE(f.chest->TransformCoinPanel->activeSelf());
}

TEST(ChestBonus, SwitchedOffItRemovesTheSlotsAndSkipsTheScreen) {
  BonusScreens f;
  f.Build([] {
    ThreeKeys();
    DataConfig::SetDataConfigMode(1);
    DataConfig::SetDisable_ChestBonus(true);
  });
  EXPECT_TRUE(f.chest->keys.empty());
  f.chest->Show();
  f.world.RunFrames(2);
  EXPECT_TRUE(f.BackOnStartScreen());
}
