// The special offer's pop-up: a completed advert opens the box and runs the
// gift once; declining and closing both go on; a refused advert changes nothing.
#include <gtest/gtest.h>

#include "bonus_screens_fixture.h"
#include "progression/special_offer.h"

using ember::SpecialOfferController;

namespace {

// The callbacks are counted instead of flagged, so that one running twice is noticed.
struct Offer {
  SpecialOfferController* offer = nullptr;
  int cancelled = 0, closed = 0, gifts = 0;
};

// Needs a UICanvas in the world, whose transform becomes the pop-up's parent, so the tests call
// Build first.
Offer OpenOffer(BonusScreens& f) {
  Offer o;
  engine::GameObject* go =
      engine::Instantiate(engine::Resources::LoadTemplate(ember::content::kSpecialOfferPath),
                          &f.world.Find("UICanvas")->transform());
  o.offer = go->GetComponent<SpecialOfferController>();
  f.world.RunFrames(2);
  return o;
}

// The callbacks capture o by reference. Wire the test's own Offer, after OpenOffer has returned
// it, and keep it alive as long as the pop-up can call back; the counters of a copy would stay at
// zero.
void Wire(Offer& o) {
  o.offer->Setup([&o] { ++o.cancelled; }, [&o] { ++o.closed; }, [&o] { ++o.gifts; });
}

}  // namespace

TEST(SpecialOffer, AnAdvertInTheFirstSecondsMeansOnlyTheCloseButtonIsOffered) {
  BonusScreens f;
  f.Build();
  Offer o = OpenOffer(f);
  Wire(o);
  EXPECT_FALSE(o.offer->buttonOpen->interactable) << "no advert loaded yet";
  EXPECT_FALSE(o.offer->buttonNoThanks->gameObject()->activeSelf());
  f.LoadAdvert();
  EXPECT_TRUE(o.offer->buttonOpen->interactable);
  o.offer->buttonOpen->Press();
  // Neither the second press nor the second completion may add another gift or reward event.
  o.offer->buttonOpen->Press();
  f.CompleteAdvert();
  f.CompleteAdvert();
  EXPECT_EQ(o.gifts, 1);
  EXPECT_EQ(f.Events("dad_play_reward"), 1);
  // The decline button shows within 2.1 seconds when no advert has completed, so after three it
  // would be visible if it were still due.
  f.world.RunSeconds(3);
  EXPECT_FALSE(o.offer->buttonNoThanks->gameObject()->activeSelf());
  EXPECT_FALSE(o.offer->buttonOpen->gameObject()->activeSelf());
  EXPECT_TRUE(o.offer->buttonClamp->gameObject()->activeSelf());
  EXPECT_TRUE(o.offer->giftBoxController->GiftItem->activeSelf());
  o.offer->buttonClamp->Press();
  f.world.RunFrames(2);
  EXPECT_EQ(o.closed, 1);
  EXPECT_FALSE(f.world.Find("SpecialOffer"));
}

TEST(SpecialOffer, ARefusedAdvertLeavesTheOfferAndTheDeclineGoesOn) {
  BonusScreens f;
  f.Build();
  Offer o = OpenOffer(f);
  Wire(o);
  f.LoadAdvert();
  o.offer->buttonOpen->Press();
  f.CloseAdvertEarly();
  EXPECT_EQ(o.gifts, 0);
  EXPECT_TRUE(o.offer->buttonOpen->gameObject()->activeSelf());
  f.world.RunSeconds(2.1);
  ASSERT_TRUE(o.offer->buttonNoThanks->gameObject()->activeSelf());
  o.offer->buttonNoThanks->Press();
  // A repeated press must not report the decline twice.
  o.offer->buttonNoThanks->Press();
  f.world.RunFrames(2);
  EXPECT_EQ(o.cancelled, 1);
  EXPECT_EQ(o.gifts, 0);
}
