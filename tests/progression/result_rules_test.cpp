/*
 * Checks the plain arithmetic behind the result screen, the coin counter and the flying coin.
 * Static functions are called with fixed numbers, so no World, prefs or frames are needed.
 */
#include <gtest/gtest.h>

#include "progression/coin_animation.h"
#include "progression/result.h"
#include "progression/ui_coin.h"

using namespace ember;

// The arguments are the stars, the two-star value and the three-star value. The clamp acts on the
// value picked, so 0 and -40 give 1.
TEST(ResultRules, BaseRewardIsClampedToOneThroughAThousand) {
  EXPECT_EQ(Result::BaseReward(2, 20, 30), 20);
  EXPECT_EQ(Result::BaseReward(3, 20, 30), 30);
  EXPECT_EQ(Result::BaseReward(2, 0, 30), 1);
  EXPECT_EQ(Result::BaseReward(2, -40, 30), 1);
  EXPECT_EQ(Result::BaseReward(3, 20, 5000), 1000);
}

// The cases sit on both sides of each edge: 99 against 100, 999 against 1000.
TEST(ResultRules, AdvertButtonScaleBands) {
  struct Case {
    int value;
    float image, text;
  };
  for (Case c : {Case{99, 0.95f, 0.95f}, Case{100, 0.85f, 0.75f}, Case{120, 0.85f, 0.75f},
                 Case{999, 0.85f, 0.75f}, Case{1000, 0.7f, 0.65f}, Case{3000, 0.7f, 0.65f}}) {
    auto s = Result::AdvertScalesFor(c.value);
    EXPECT_FLOAT_EQ(s.image, c.image) << c.value;
    EXPECT_FLOAT_EQ(s.text, c.text) << c.value;
  }
}

TEST(CoinRoll, SevenMoreRollsOverHalfASecondAndEndsOnTheBalance) {
  EXPECT_EQ(UICoin::RolledValue(40, 7, 0.0f), 40);
  EXPECT_EQ(UICoin::RolledValue(40, 7, 0.25f), 43);
  // The fraction is dropped: 7 × 0.49 / 0.5 is 6.86, which adds 6.
  EXPECT_EQ(UICoin::RolledValue(40, 7, 0.49f), 46);
  EXPECT_EQ(UICoin::RolledValue(40, 7, 0.5f), 47);
  EXPECT_EQ(UICoin::RolledValue(40, 7, 3.0f), 47);
  EXPECT_EQ(UICoin::RolledValue(100, -30, 0.25f), 85);
  EXPECT_EQ(UICoin::Format(5), "05");
  EXPECT_EQ(UICoin::Format(123), "123");
}

TEST(CoinFlight, StartsAndEndsOnItsPointsAndSwingsMidway) {
  engine::Vector3 a{0, 0, 0}, b{100, 200, 0}, bend{30, 0, 0};
  EXPECT_EQ(CoinAnimation::PositionAt(a, b, bend, 0), a);
  EXPECT_NEAR(glm::length(CoinAnimation::PositionAt(a, b, bend, 1) - b), 0, 1e-3);
  // Midway is x = 50 on the straight line plus the full bend of 30.
  EXPECT_NEAR(CoinAnimation::PositionAt(a, b, bend, 0.5f).x, 80, 1e-3);
}
