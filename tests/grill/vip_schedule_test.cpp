#include <gtest/gtest.h>

#include "progression/vip_customer.h"

using ember::VIPCustomer;

TEST(VipSchedule, IntervalsOutsideThreeToSixNeverVisit) {
  for (int interval : {2, 7, 0, -5})
    for (int level = 1; level <= 30; ++level) {
      auto d = VIPCustomer::Decide(level, interval, 0, 0);
      EXPECT_FALSE(d.stripShown) << interval;
      EXPECT_FALSE(d.isLevelVipCustomer) << interval << " level " << level;
    }
}

TEST(VipSchedule, IntervalFiveVisitsBeforeEveryFifthLevel) {
  for (int level = 1; level <= 16; ++level) {
    auto d = VIPCustomer::Decide(level, 5, level - 1, 0);
    EXPECT_TRUE(d.stripShown);
    EXPECT_EQ(d.isLevelVipCustomer, level % 5 == 0) << level;
    EXPECT_EQ(d.nextIsLevelVipCustomer, level % 5 == 4) << level;
    EXPECT_EQ(d.currentNumberOfCustomers, level % 5);
  }
}

TEST(VipSchedule, ShownAgainOrJustVisitedIsARegularLevel) {
  // Retry: the start screen comes back for the same level.
  EXPECT_FALSE(VIPCustomer::Decide(10, 5, 10, 5).isLevelVipCustomer);
  // The visit to level 10 was completed: the regular level 10 follows.
  EXPECT_FALSE(VIPCustomer::Decide(10, 5, 9, 10).isLevelVipCustomer);
  EXPECT_TRUE(VIPCustomer::Decide(10, 5, 9, 5).isLevelVipCustomer);
}

TEST(VipSchedule, LevelOneNeverAnnouncesAVisit) {
  // With interval 2 out of range nothing happens; with 3..6 level 1 is never "next".
  for (int interval = 3; interval <= 6; ++interval)
    EXPECT_FALSE(VIPCustomer::Decide(1, interval, 0, 0).nextIsLevelVipCustomer);
}
