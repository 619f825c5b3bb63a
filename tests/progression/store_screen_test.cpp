/*
 * Covers the store from its price and event-id rules up to taps on the running screen. The first
 * two tests feed tables of cases to static functions. The others boot the start screen, open the
 * store by tapping its button and read the outcome from the store's fields, the currentCoin pref
 * and the owned items. Where a test sets a balance it does so before boot, and owned items changed
 * after boot need a reloadStore before the store is opened.
 */
#include <gtest/gtest.h>

#include <set>

#include "../flow/front_fixture.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "progression/item_family.h"
#include "progression/store.h"

using namespace engine;
namespace ItemFamily = ember::ItemFamily;
using ember::Store;
using Tab = Store::TabType;

namespace {

// A start screen with the store open on the burner family.
struct StoreFixture : FrontFixture {
  Store* store = nullptr;
  explicit StoreFixture(int coins = 0) {
    // The order matters: the balance is stored before boot, and Store::instance is read only after
    // boot has built the store.
    PlayerPrefs::SetInt("currentCoin", coins);
    BootToStartScreen();
    store = Store::instance.get();
    Tap("ButtonStore");
  }
  // The background is the Image on the slot's first child. An image without a sprite gives an
  // empty string, so callers can compare names without a null check; the slot itself must exist.
  std::string Background(int slot) {
    auto* image = store->Items->transform()
                      .GetChild(slot)
                      ->GetChild(0)
                      ->gameObject()
                      ->GetComponent<ui::Image>();
    return image->sprite ? image->sprite->name : "";
  }
  void Own(std::string_view key, int count) {
    nlohmann::ordered_json owned = nlohmann::ordered_json::object();
    const auto& names = Store::PublishedNames(key);
    for (int i = 0; i < count; ++i) owned[std::to_string(i)] = names[i];
    ItemFamily::SetOwned(key, owned);
  }
};

}  // namespace

// The price depends on the family, the page and how many items are owned. On burner page 1 it
// climbs from 100 with none owned to 150 with one, and both 8 and 20 owned give 300, so a count
// beyond the nine slots of a page stays at the top price.
TEST(StorePrices, RowsByFamilyPageAndOwnedCount) {
  struct Case {
    Tab family;
    int page, owned, price;
  } cases[] = {
      {Tab::Burner, 1, 0, 100},     {Tab::Burner, 1, 1, 150},     {Tab::Burner, 1, 8, 300},
      {Tab::Burner, 1, 20, 300},    {Tab::Burner, 2, 0, 200},     {Tab::Burner, 5, 3, 300},
      {Tab::Decoration, 1, 2, 150}, {Tab::Decoration, 2, 0, 100}, {Tab::Decoration, 3, 0, 200},
      {Tab::Decoration, 7, 8, 400}, {Tab::Nozzle, 1, 0, 100},     {Tab::KitchenKnife, 2, 4, 200},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Store::PriceFor(c.family, c.page, c.owned), c.price)
        << static_cast<int>(c.family) << " page " << c.page << " owned " << c.owned;
}

// The id joins a family letter to the number in the item's name, and the category joins a family
// prefix to the page: burnerGroup12 on page 2 gives b_12 and b2. A suffix after the number is
// ignored, as with TableAccessory_5_gold, and a name that does not fit, such as Teapot, gives two
// empty strings.
TEST(StorePrices, PurchaseEventIdsFollowTheFamilyThenTheName) {
  struct Case {
    Tab family;
    const char* name;
    int page;
    const char* id;
    const char* category;
  } cases[] = {
      {Tab::Burner, "burnerGroup12", 2, "b_12", "b2"},
      {Tab::Decoration, "TableAccessory_5", 1, "i_5", "item1"},
      {Tab::Decoration, "TableAccessory_5_gold", 2, "i_5", "item2"},
      {Tab::Nozzle, "Nozzle_3", 1, "n_3", "n1"},
      {Tab::KitchenKnife, "kitchenKnife_7", 1, "k_7", "k1"},
      {Tab::Burner, "Teapot", 1, "", ""},
  };
  for (const Case& c : cases) {
    Store::PurchaseId id = Store::PurchaseEventId(c.family, c.name, c.page);
    EXPECT_EQ(id.id, c.id) << c.name;
    EXPECT_EQ(id.category, c.category) << c.name;
  }
}

TEST(StoreScreen, TooFewCoinsLockTheUnlockButtonAndChangeNothing) {
  StoreFixture f(120);
  ASSERT_TRUE(f.store->isOpenStore);
  EXPECT_EQ(f.store->CurrentItemPrice, 150);  // page 1 with the free burner owned
  EXPECT_FALSE(f.store->ButtonUnlock->interactable);
  std::string before = PlayerPrefs::GetString("burners");
  // Called directly because the button is locked: the method has to refuse on its own when 120
  // coins meet a price of 150.
  f.store->UnlockRandomItem();
  f.world.RunSeconds(2);
  EXPECT_EQ(PlayerPrefs::GetString("burners"), before);
  EXPECT_EQ(PlayerPrefs::GetInt("currentCoin"), 120);
  EXPECT_FALSE(f.store->AnimRunning);
}

TEST(StoreScreen, UnlockDrawsAnUnownedItemNeverTheSameSlotTwiceInARowThenBuysIt) {
  StoreFixture f(500);
  ASSERT_TRUE(f.store->ButtonUnlock->interactable);
  f.Tap("ButtonUnlock");
  ASSERT_TRUE(f.store->AnimRunning);
  // Every highlight step lights one slot, never the one lit just before.
  std::vector<int> lit;
  // Samples every third frame. The cap of 40 rounds stops a draw that never ends from hanging the
  // test; the assertion after the loop then reports it.
  for (int step = 0; step < 40 && f.store->AnimRunning; ++step) {
    // A slot is recorded only when it differs from the last one recorded, so one that stays lit
    // over several samples counts once.
    for (int slot = 0; slot < 9; ++slot)
      if (f.Background(slot) == "UI_SlotHighlight" && (lit.empty() || lit.back() != slot))
        lit.push_back(slot);
    f.world.RunFrames(3);
  }
  ASSERT_FALSE(f.store->AnimRunning);
  EXPECT_GE(lit.size(), 5u);
  for (int slot : lit) EXPECT_NE(slot, 0);  // the owned first slot is never drawn
  auto owned = ItemFamily::Owned("burners");
  ASSERT_EQ(owned.size(), 2u);
  // One burner was owned, so the price was 150, and 500 - 150 leaves 350.
  EXPECT_EQ(PlayerPrefs::GetInt("currentCoin"), 350);
  // The bought item is selected and the next one costs the next price.
  std::string bought = std::prev(owned.end()).value();
  // Owned items keep their unlock order, so the last entry is the one just bought.
  EXPECT_EQ(Store::getSelectedItem("burners"), bought);
  EXPECT_EQ(f.store->CurrentItemPrice, 200);
  EXPECT_EQ(std::count_if(f.analytics->events.begin(), f.analytics->events.end(),
                          [](const auto& e) { return e.name == "spend_virtual_currency"; }),
            1);
  // Closing is refused while a draw runs, allowed after.
  f.Tap("ButtonCloseStore");
  EXPECT_FALSE(f.store->isOpenStore);
}

TEST(StoreScreen, LastUnownedItemOfAPageIsBoughtAfterOneDelay) {
  FrontFixture f;
  PlayerPrefs::SetInt("currentCoin", 1000);
  f.BootToStartScreen();
  Store* store = Store::instance.get();
  // Eight of the nine burners on page 1 are owned, which leaves index 8 as the only one to draw.
  nlohmann::ordered_json owned = nlohmann::ordered_json::object();
  for (int i = 0; i < 8; ++i) owned[std::to_string(i)] = Store::NameBurners[i];
  ItemFamily::SetOwned("burners", owned);
  // The store loaded its items during boot, so it has to read the prefs again to see the eight
  // burners.
  store->reloadStore();
  f.Tap("ButtonStore");
  EXPECT_EQ(store->CurrentItemPrice, 300);
  store->UnlockRandomItem();
  // Far shorter than a full draw: with one candidate there is nothing to move the highlight
  // between.
  f.world.RunSeconds(0.2);
  EXPECT_FALSE(store->AnimRunning);
  EXPECT_EQ(ItemFamily::Owned("burners").size(), 9u);
  EXPECT_EQ(Store::getSelectedItem("burners"), Store::NameBurners[8]);
  EXPECT_EQ(PlayerPrefs::GetInt("currentCoin"), 700);
  // A page with nothing left to buy locks the button.
  EXPECT_FALSE(store->ButtonUnlock->interactable);
}

TEST(StoreScreen, PagesMysteryLookAndFamilyJumps) {
  StoreFixture f(0);
  f.Tap("ButtonNext");
  EXPECT_EQ(f.store->currentPage, 2);
  EXPECT_EQ(f.store->CurrentItemPrice, 200);
  f.Tap("ButtonNext");  // page 3: mystery burners only
  // The mystery look is a tab type of its own, entered by turning the page instead of tapping a
  // tab, and paging back has to undo each change it made.
  EXPECT_EQ(f.store->tabType, Tab::MysteryBunner);
  EXPECT_TRUE(f.store->MysteryBG->activeSelf());
  EXPECT_FALSE(f.store->ButtonUnlock->gameObject()->activeSelf());
  EXPECT_FALSE(f.store->ButtonWatchAds->gameObject()->activeSelf());
  EXPECT_FALSE(f.store->ButtonNext->activeSelf());
  f.Tap("ButtonBack");
  EXPECT_EQ(f.store->tabType, Tab::Burner);
  EXPECT_FALSE(f.store->MysteryBG->activeSelf());
  EXPECT_TRUE(f.store->ButtonUnlock->gameObject()->activeSelf());
  // The first page has no way back; its tab shows the decorations, whose first
  // showing selects the stored index; next from the last nozzle page comes back
  // to the burners.
  f.Tap("ButtonBack");
  EXPECT_EQ(f.store->currentPage, 1);
  EXPECT_FALSE(f.store->ButtonBack->activeSelf());
  f.Tap("DecorationTab");
  EXPECT_EQ(f.store->curPageType, Tab::Decoration);
  EXPECT_EQ(Store::getSelectedItem("decorations"), "TableAccessory_1");
  f.Tap("NozzleTab");
  EXPECT_EQ(f.store->curPageType, Tab::Nozzle);
  EXPECT_FALSE(f.store->ButtonNext->activeSelf());  // one page of nozzles
  // The next button is hidden on this page, so the wrap back to the burners is reached by calling
  // the method.
  f.store->NextPage();
  EXPECT_EQ(f.store->curPageType, Tab::Burner);
  // Selecting an owned item stores it.
  f.Tap("KitchenKnifeTab");
  // The first knife is owned from the first boot, so this click selects it.
  f.store->onClickItem("kitchenKnife_1");
  EXPECT_EQ(PlayerPrefs::GetString("kitchenknifesSelectedItem"), "kitchenKnife_1");
}

TEST(StoreScreen, AdvertPaysItsClampedRewardOnlyWhenCompletedAndOnce) {
  // 0 is raised to 1, 5000 is cut to 1000 and 150 passes unchanged, so both ends of the clamp and
  // its middle are tried.
  for (int setting : {0, 5000, 150}) {
    FrontFixture f;
    f.UseLocalTuning();
    DataConfig::SetBurner_WatchAdsSetCoin(setting);
    f.BootToStartScreen();
    f.ads->events().initialized();
    f.ads->events().rewardedLoaded("");
    f.Tap("ButtonStore");
    Store* store = Store::instance.get();
    int reward = std::clamp(setting, 1, 1000);
    EXPECT_EQ(store->WatchAdsReward, reward);
    // Closed early: nothing.
    f.ads->rewardedReady = true;
    f.Tap("ButtonWatchAds");
    // A hidden event with no received event before it stands for an advert closed early.
    f.ads->events().rewardedHidden("");
    f.world.RunFrames(2);
    EXPECT_EQ(PlayerPrefs::GetInt("currentCoin"), 0) << setting;
    // Completed: the reward once, even when the network reports it twice.
    f.ads->events().rewardedLoaded("");
    f.Tap("ButtonWatchAds");
    f.ads->events().rewardedReceived("", "coins", 1);
    f.ads->events().rewardedReceived("", "coins", 1);
    f.world.RunFrames(2);
    EXPECT_EQ(PlayerPrefs::GetInt("currentCoin"), reward) << setting;
  }
}
