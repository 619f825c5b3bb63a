#include <gtest/gtest.h>

#include "grill/grill_rules.h"

using namespace grill;
using engine::Vector3;

TEST(GrillRules, StarThresholdsAreExclusive) {
  struct Case {
    float rate;
    int stars;
  } cases[] = {{0.0f, 3}, {0.02f, 3}, {0.021f, 2}, {0.1f, 2}, {0.101f, 1},
               {0.2f, 1}, {0.21f, 0}, {1.0f, 0},   {-0.5f, 3}};
  for (const Case& c : cases) EXPECT_EQ(StarsFromBurntRate(c.rate), c.stars) << c.rate;
}

// Holds the flame on one spot and records which frames of the dwell burn and
// which bring a bad icon.
TEST(GrillRules, DwellBurnsFrom41AndComplainsAt40ThenEvery20) {
  DwellTracker dwell;
  Vector3 spot(1, 0, 1);
  std::vector<int> bad;
  int firstBurnt = -1;
  for (int frame = 1; frame <= 120; ++frame) {
    DwellStep s = dwell.OnFoodHit(spot, frame, /*canBurn=*/true, /*timeToBurnt=*/40);
    if (frame == 1) {
      EXPECT_EQ(dwell.frames(), 0) << "count starts at 0 when the flame settles";
    }
    if (s.badEmotion) bad.push_back(dwell.frames());
    if (s.burnt && firstBurnt < 0) firstBurnt = dwell.frames();
    if (s.burnt) {
      EXPECT_FALSE(s.goodEmotion);
    }
  }
  EXPECT_EQ(bad, (std::vector<int>{40, 60, 80, 100}));
  EXPECT_EQ(firstBurnt, 41);
}

TEST(GrillRules, MovingMoreThanSettleDistanceRestartsTheDwell) {
  DwellTracker dwell;
  for (int f = 1; f <= 30; ++f) dwell.OnFoodHit(Vector3(1, 0, 1), f, true, 40);
  EXPECT_EQ(dwell.frames(), 29);
  dwell.OnFoodHit(Vector3(1.15f, 0, 1), 31, true, 40);  // within 0.2: still the same spot
  EXPECT_EQ(dwell.frames(), 30);
  dwell.OnFoodHit(Vector3(1.25f, 0, 1), 32, true, 40);  // 0.25 from the anchor
  EXPECT_EQ(dwell.frames(), 0);
  EXPECT_FLOAT_EQ(dwell.anchor().x, 1.25f);
}

TEST(GrillRules, NoBurningMeansNoBadIconsAndNoBurntPaint) {
  DwellTracker dwell;
  for (int f = 1; f <= 200; ++f) {
    DwellStep s = dwell.OnFoodHit(Vector3(1, 0, 1), f, /*canBurn=*/false, 40);
    EXPECT_FALSE(s.burnt);
    EXPECT_FALSE(s.badEmotion);
  }
}

TEST(GrillRules, GoodIconEveryFiftiethPainterFrameWhileTheSpotIsFine) {
  DwellTracker dwell;
  std::vector<int> good;
  for (int f = 1; f <= 100; ++f) {
    // Keep moving so the dwell never reaches 40.
    if (dwell.OnFoodHit(Vector3(f * 0.3f, 0, 0), f, true, 40).goodEmotion) good.push_back(f);
  }
  EXPECT_EQ(good, (std::vector<int>{50, 100}));
}

TEST(GrillRules, CookedFillUsesIntegerAreaTimeRatioAndSpeed) {
  // 1000 pixels at 35 %: 350 count as the whole area.
  EXPECT_FLOAT_EQ(CookedFill(175, 1000, 35.9f, 10, 10, 1), 0.5f);
  // Only 5 of the 10 seconds painted: halved.
  EXPECT_FLOAT_EQ(CookedFill(350, 1000, 35, 5, 10, 1), 0.5f);
  // Twice the speed fills twice as fast, never above 1.
  EXPECT_FLOAT_EQ(CookedFill(100, 1000, 35, 10, 10, 2), 200.0f / 350.0f);
  EXPECT_FLOAT_EQ(CookedFill(350, 1000, 35, 20, 10, 2), 1.0f);
  // No food: the bar stays empty instead of dividing by zero.
  EXPECT_FLOAT_EQ(CookedFill(0, 0, 35, 10, 10, 1), 0.0f);
  EXPECT_FLOAT_EQ(BurntRate(35, 1000, 35), 0.1f);
}

TEST(GrillRules, SeasoningTotalAndPortionRhythm) {
  EXPECT_EQ(SeasoningTotal(300, 0.2f), 150);  // the factor is at least 0.5
  EXPECT_EQ(SeasoningTotal(300, 1.0f), 300);
  EXPECT_EQ(SeasoningTotal(300, 2.0f), 600);
  // Touched time counts from 0: the grinder's first portion is on the 21st frame,
  // the bottle's on the 31st, then one per frame.
  EXPECT_FALSE(PortionDue(19, 20, 1, 300));
  EXPECT_TRUE(PortionDue(20, 20, 1, 300));
  EXPECT_TRUE(PortionDue(21, 20, 1, 300));
  EXPECT_FALSE(PortionDue(29, 30, 1, 300));
  EXPECT_TRUE(PortionDue(30, 30, 1, 300));
  EXPECT_FALSE(PortionDue(31, 20, 2, 300));
  EXPECT_TRUE(PortionDue(32, 20, 0, 300));  // a delay below 1 acts as 1
  EXPECT_FALSE(PortionDue(40, 20, 1, 0));   // empty tools release nothing
}

TEST(GrillRules, TableNamesAndCells) {
  EXPECT_EQ(LevelTableResource("Levels"), "Levels");
  EXPECT_EQ(LevelTableResource("2"), "Levels_2");
  EXPECT_EQ(LevelKey(12), "level 12");
  EXPECT_EQ(TemplateNameFromCell(" Steak.prefab "), "Steak");
  EXPECT_EQ(TemplateNameFromCell("Salmon"), "Salmon");
  EXPECT_EQ(BurnerNameFromCell(" burner Group3 "), "burnerGroup3");
  EXPECT_EQ(SeasoningAnnouncement("Maple_Syrup"), "Maple Syrup !");
  EXPECT_EQ(SeasoningAnnouncement("Green_Papper"), "Green Papper !");
}

TEST(GrillRules, LevelAdvance) {
  LevelAdvanceInput in;
  in.curLevel = 4;
  in.totalLevel = 20;
  in.storedCurrentLevel = 4;

  in.stars = 1;  // retry enabled: nothing stored
  EXPECT_FALSE(AdvanceLevel(in).advanced);
  in.retryDisabled = true;  // retry removed: a poor result still advances
  EXPECT_EQ(AdvanceLevel(in).currentLevel, 5);

  in.retryDisabled = false;
  in.stars = 3;
  in.curLevel = in.storedCurrentLevel = 20;  // the last line wraps to level 1
  EXPECT_EQ(AdvanceLevel(in).currentLevel, 1);
  in.nextIsVip = true;  // unless a visit comes next
  EXPECT_EQ(AdvanceLevel(in).currentLevel, 21);

  LevelAdvanceInput vip;
  vip.stars = 2;
  vip.vipLevel = true;
  vip.curLevel = vip.storedCurrentLevel = vip.vipStartLevel = 5;
  vip.totalLevel = 24;
  vip.storedVipLevel = 3;
  LevelAdvanceResult r = AdvanceLevel(vip);
  EXPECT_TRUE(r.vipAdvanced);
  EXPECT_EQ(r.currentVipLevel, 1) << "after the third visit the table starts again";
  EXPECT_EQ(r.latestVipLevel, 5);
  EXPECT_EQ(r.currentLevel, 5) << "the regular level of that number follows";
  // The visit after the last level is recorded under its own number, and the
  // game starts again from level 1.
  vip.curLevel = vip.storedCurrentLevel = vip.vipStartLevel = 25;
  r = AdvanceLevel(vip);
  EXPECT_EQ(r.latestVipLevel, 25);
  EXPECT_EQ(r.currentLevel, 1);
}
