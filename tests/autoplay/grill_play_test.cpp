/*
 * Lets the bot play one level in a new game, checks the report against the saved level, and prints
 * the report as a JSON line.
 */
#include <cstdio>
#include "grill/game_manager.h"
#include "grill_game_fixture.h"

TEST(GrillPlay, BotPlaysTheFirstLevelFromAFreshInstall) {
  GrillGame game;
  ASSERT_TRUE(game.PlayLevels(1)) << "scene " << game.world.activeSceneName();
  const autoplay::LevelReport& r = game.bot.reports().at(0);
  EXPECT_EQ(r.level, 1);
  EXPECT_GE(r.stars, 2) << autoplay::ToJsonLine(r);
  EXPECT_EQ(game.Pref("currentLevel", 1), 2);
  EXPECT_GT(r.coins_after, r.coins_before);
  std::printf("%s\n", autoplay::ToJsonLine(r).c_str());
}
