/*
 * Checks who sits at the grill stage's customer spot, when they show and how they react to the
 * stars. Each test makes a World, seats a customer and steps once before it reads character; after
 * that, Show and Hide decide what is visible.
 */
#include "grill/customer.h"

#include <gtest/gtest.h>

#include "content/customers/customer_models.h"
#include "grill/customer_init.h"
#include "platform/engine/anim/animator.h"
#include "platform/engine/engine.h"
#include "progression/vip_customer.h"

using namespace engine;
using namespace ember;

namespace {

// Builds in World::Current(), so the caller must have a World alive.
Customer* SeatedCustomer() {
  World::Current().BeginBuild();
  GameObject* spot = content::BuildCustomerSpot(nullptr, false);
  auto* customer = spot->AddComponent<Customer>();
  World::Current().EndBuild();
  return customer;
}

}  // namespace

TEST(Customer, GrillStageSeatsTheStartScreensCustomerHidden) {
  World world;
  // The index counts from 0, so 3 gives Customer4.
  initCustomer::currentIndex = 3;
  Customer* customer = SeatedCustomer();
  world.StepFixed();
  ASSERT_TRUE(customer->character);
  EXPECT_EQ(customer->character->name(), "Customer4(Clone)");
  EXPECT_FALSE(customer->character->activeSelf());
  customer->Show();
  EXPECT_TRUE(customer->character->activeSelf());
  customer->Hide();
  EXPECT_FALSE(customer->character->activeSelf());
}

TEST(Customer, ReactionFollowsTheStarsAfterAMoment) {
  // One star and none share the Bad reaction.
  for (auto [stars, state] :
       {std::pair{3, "Exellent"}, std::pair{2, "Good"}, std::pair{1, "Bad"}, std::pair{0, "Bad"}}) {
    World world;
    Customer* customer = SeatedCustomer();
    world.StepFixed();
    customer->Show();
    customer->setMotion(stars);
    auto* animator = customer->character->GetComponent<Animator>();
    ASSERT_TRUE(animator);
    world.RunSeconds(0.7);
    EXPECT_EQ(animator->GetCurrentStateName(), "idle");
    // Now 0.9 s after setMotion: the reaction has to start between 0.7 and 0.9 s.
    world.RunSeconds(0.2);
    EXPECT_EQ(animator->GetCurrentStateName(), state) << stars;
  }
}

TEST(Customer, VipVisitSeatsTheVipWithGuards) {
  World world;
  // Set before the customer is built and stepped, so the visit already counts when the guest is
  // chosen.
  VIPCustomer::isLevelVipCustomer = true;
  Customer* customer = SeatedCustomer();
  world.StepFixed();
  EXPECT_EQ(customer->character->name(), "VipCustomer(Clone)");
  // The guards are the spot's second child; they start hidden, turned half round.
  GameObject* guards = customer->gameObject()->GetChild(1);
  ASSERT_TRUE(guards);
  EXPECT_FALSE(guards->activeSelf());
  EXPECT_NEAR(guards->transform().localEulerAngles().y, 180.0f, 1e-3);
  customer->Show();
  EXPECT_TRUE(guards->activeSelf());
}
