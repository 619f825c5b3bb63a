// The mystery bar on the result: it grows on good results, reveals an unowned
// mystery burner when full, and an advert (only a completed one) unlocks it.
#include <gtest/gtest.h>

#include "bonus_screens_fixture.h"
#include "platform/engine/ui/text.h"
#include "progression/item_family.h"
#include "progression/mystery_bonus.h"
#include "progression/store.h"

using ember::MysteryBonus;
namespace ItemFamily = ember::ItemFamily;

namespace {

// Called from Build's prepare step, so the start percentage is stored before the panel is created.
void Tuning(int first, int second, int switchTimes, int startPercent) {
  DataConfig::SetDataConfigMode(1);
  DataConfig::SetBurner_MysteriousBonus_AdditionValue1(first);
  DataConfig::SetBurner_MysteriousBonus_AdditionValue2(second);
  DataConfig::SetBurner_MysteriousBonus_ValueSwitchTimes(switchTimes);
  MysteryBonus::SetcurrentPercent(startPercent);
}

struct Shown {
  bool done = false;
};

}  // namespace

TEST(MysteryBonus, BelowFullTheBarGrowsAndTheRewardFollows) {
  BonusScreens f;
  // No burner has been unlocked yet and the switch needs one, so the first value, 30, is added and
  // not the 5.
  f.Build([] { Tuning(30, 5, 1, 0); });
  Shown shown;
  f.mystery->Show([&] { shown.done = true; });
  std::vector<int> seen;
  // Records the shown percentage only when it changes; the 200 frames bound the wait if the
  // callback never comes.
  for (int i = 0; i < 200 && !shown.done; ++i) {
    f.world.RunFrames(1);
    if (seen.empty() || seen.back() != f.mystery->shownPercent())
      seen.push_back(f.mystery->shownPercent());
  }
  EXPECT_TRUE(shown.done);
  EXPECT_EQ(MysteryBonus::currentPercent(), 30);
  EXPECT_EQ(MysteryBonus::levelPlayCount(), 1);
  // From 0 in steps of 2 to 30 there are 16 different values, so one may go unseen. seen[1] being
  // 2 shows that the bar moves by single steps and doesn't jump.
  ASSERT_GE(seen.size(), 15u);
  EXPECT_EQ(seen[1], 2);
  EXPECT_EQ(seen.back(), 30);
  EXPECT_EQ(f.mystery->TextPercent[0]->text, "30%");
}

// At 95 % an increment of 10 stops at 100 and reveals the burner; a failed and
// an early-closed advert unlock nothing; a completed one unlocks, selects and
// empties the bar, once, however often the button is pressed.
TEST(MysteryBonus, AFullBarRevealsABurnerThatOnlyACompletedAdvertUnlocks) {
  BonusScreens f;
  // 95 + 10 would pass the top, so the bar stops at 100 and the reveal follows.
  f.Build([] { Tuning(10, 5, 1, 95); });
  bool done = false;
  f.mystery->Show([&] { done = true; });
  f.world.RunSeconds(5);
  EXPECT_EQ(MysteryBonus::currentPercent(), 100);
  ASSERT_TRUE(f.mystery->Buttons->activeSelf());
  ASSERT_TRUE(f.mystery->previewItemClone);
  int index = f.mystery->ItemIndex;
  ASSERT_TRUE(ember::Store::MysteryBurners[index]);
  EXPECT_TRUE(f.mystery->ButtonClaim->gameObject()->activeSelf());

  f.mystery->ButtonWatchAds->Press();  // nothing loaded: refused at once
  EXPECT_FALSE(ItemFamily::OwnsIndex("burners", index));
  f.LoadAdvert();
  f.mystery->ButtonWatchAds->Press();
  f.CloseAdvertEarly();
  EXPECT_FALSE(ItemFamily::OwnsIndex("burners", index));
  // A refused or abandoned advert leaves the panel open for another try, so the result screen
  // hasn't been told to go on.
  EXPECT_FALSE(done);

  f.LoadAdvert();
  // Two presses and two completions in a row: the unlock count and the reward event below must
  // both still be 1.
  f.mystery->ButtonWatchAds->Press();
  f.mystery->ButtonWatchAds->Press();
  f.CompleteAdvert();
  f.CompleteAdvert();
  EXPECT_TRUE(ItemFamily::OwnsIndex("burners", index));
  EXPECT_EQ(ItemFamily::SelectedIndex("burners"), index);
  EXPECT_EQ(ItemFamily::SelectedItem("burners"), ember::Store::NameBurners[index]);
  EXPECT_EQ(MysteryBonus::currentPercent(), 0);
  EXPECT_EQ(MysteryBonus::countTimeUnlockMysteryItem(), 1);
  EXPECT_EQ(f.Events("dad_play_reward"), 1);
  EXPECT_TRUE(done);
}

TEST(MysteryBonus, DecliningAFullBarForfeitsTheBurner) {
  BonusScreens f;
  f.Build([] { Tuning(10, 5, 1, 95); });
  bool done = false;
  f.mystery->Show([&] { done = true; });
  f.world.RunSeconds(5);
  // Read before the press, because declining closes the panel; the last check expects its instance
  // to be gone.
  int index = f.mystery->ItemIndex;
  f.mystery->ButtonClaim->Press();
  f.world.RunFrames(2);
  EXPECT_TRUE(done);
  EXPECT_EQ(MysteryBonus::currentPercent(), 0);
  EXPECT_FALSE(ItemFamily::OwnsIndex("burners", index));
  EXPECT_FALSE(MysteryBonus::instance);
}

TEST(MysteryBonus, WithEveryMysteryBurnerOwnedTheBarIsSkipped) {
  BonusScreens f;
  f.Build([] {
    Tuning(10, 5, 1, 40);
    // NameBurners and MysteryBurners share their positions, and the same position is the key of
    // the owned slot.
    for (size_t i = 0; i < ember::Store::NameBurners.size(); ++i)
      if (ember::Store::MysteryBurners[i])
        ItemFamily::AddNewSlot("burners", static_cast<int>(i), ember::Store::NameBurners[i]);
  });
  bool done = false;
  f.mystery->Show([&] { done = true; });
  // No frame has run since Show, so the callback must have been called from within it; the
  // percentage also stays at 40 instead of growing to 50.
  EXPECT_TRUE(done);
  EXPECT_EQ(MysteryBonus::currentPercent(), 40);
  EXPECT_FALSE(f.mystery->gameObject()->GetChild(0)->activeSelf());
}

TEST(MysteryBonus, ABarLeftFullIsLostWhenThePanelComesBack) {
  BonusScreens f;
  // 100 is stored before the panel is built and reads 0 once it stands: a full bar whose offer was
  // never answered starts again from empty.
  f.Build([] { Tuning(10, 5, 1, 100); });
  EXPECT_EQ(MysteryBonus::currentPercent(), 0);
  // The setter itself caps the value, so 250 is stored as 100.
  MysteryBonus::SetcurrentPercent(250);
  EXPECT_EQ(MysteryBonus::currentPercent(), 100);
}
