// The VIP visit that follows the last level of the table, played through and
// then after a restart of the game.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../autoplay/grill_game_fixture.h"
#include "flow/data.h"

namespace {

autoplay::BotOptions Levels(int n) {
  autoplay::BotOptions o;
  o.levels = n;
  return o;
}

std::vector<int> LevelStarts(GrillGame& game) {
  std::vector<int> levels;
  for (const std::string& line : game.AnalyticsLines()) {
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_object() && j.value("event", "") == "level_start")
      levels.push_back(j["params"]["level_number"].get<int>());
  }
  return levels;
}

std::vector<int> ReportedLevels(GrillGame& game) {
  std::vector<int> levels;
  for (const auto& r : game.bot.reports()) levels.push_back(r.level);
  return levels;
}

TEST(VipVisit, TheVisitAfterTheLastLevelIsPlayedOnceEvenAcrossARestart) {
  // The shipped table has 24 levels; with the default interval 5 a visit
  // comes at 25, after which the game starts again from level 1.
  std::optional<TempDir> dir;
  int coins = 0;
  {
    GrillGame game(Levels(2), [] { Data::SetCurrentLevel(24); });
    dir = game.dir;
    ASSERT_TRUE(game.PlayLevels(2));
    const auto& r = game.bot.reports();
    EXPECT_EQ(ReportedLevels(game), (std::vector<int>{24, 25}));
    EXPECT_FALSE(r[0].vip);
    EXPECT_TRUE(r[1].vip);
    EXPECT_EQ(LevelStarts(game), ReportedLevels(game));
    EXPECT_EQ(game.Pref("LatestVipLevel", 0), 25);
    EXPECT_EQ(game.Pref("currentLevel", 0), 1);
    coins = game.Pref("currentCoin", 0);
  }
  // The player quits and starts again: level 1 follows, not the visit again.
  GrillGame again(Levels(1), nullptr, 8, dir);
  ASSERT_TRUE(again.PlayLevels(1));
  const autoplay::LevelReport& r = again.bot.reports()[0];
  EXPECT_FALSE(r.vip);
  EXPECT_EQ(r.level, 1);
  EXPECT_EQ(r.coins_before, coins);
  EXPECT_EQ(LevelStarts(again).back(), 1);
}

}  // namespace
