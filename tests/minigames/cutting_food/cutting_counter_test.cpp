// The cutting and selection counters over whole levels: the last level
// comes back to the first, and a counter beyond the levels starts over.
#include "../../autoplay/grill_game_fixture.h"

TEST(KitchenBoardCounters, TheLastLevelWrapsAndAStaleCounterStartsAtLevelOne) {
  struct Case {
    int cutStored, selectionStored;
    int cutAfter, selectionAfter;
  } cases[] = {
      {15, 5, 1, 1},   // the last cutting level and the last tray layout
      {99, -3, 2, 1},  // beyond the levels: level 1 is played
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cutStored);
    GrillGame game(GrillGame::Endless(), [&] {
      engine::PlayerPrefs::SetInt("currentLevel", 5);
      engine::PlayerPrefs::SetInt("CutFood_Level", c.cutStored);
      engine::PlayerPrefs::SetInt("FoodSelection_Level", c.selectionStored);
    });
    ASSERT_TRUE(game.PlayLevels(1));
    EXPECT_EQ(game.bot.reports()[0].processes, (std::vector<int>{1, 9, 10, 3, 4, 5, 7, 6, 8}));
    EXPECT_EQ(game.Pref("CutFood_Level", 0), c.cutAfter);
    EXPECT_EQ(game.Pref("FoodSelection_Level", 0), c.selectionAfter);
  }
}
