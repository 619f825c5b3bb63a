// The bot plays the puzzle through its finger, untimed and against the clock.
#include <gtest/gtest.h>

#include <algorithm>

#include "puzzle_fixture.h"

using namespace puzzle_test;

namespace {

// Lets the bot play one restaurant level per tuning and judges the food puzzle by what the player
// would see. Watch polls the clear and not-clear layers until the bot files its first report, and
// tallies how often each comes up. The test then checks that tally, the report's process list and
// the stored level counter.
struct Outcome {
  int cleared = 0, timedOut = 0;
};

// Runs the bot through one restaurant level, counting the puzzle's outcomes as shown.
Outcome Watch(GrillGame& game) {
  Outcome seen;
  bool wasCleared = false, wasTimedOut = false;
  EXPECT_TRUE(game.RunUntil(
      [&] {
        MiniGameManager* m = Manager();
        bool cleared = m && m->clearUI && m->clearUI->alpha > 0.5f;
        bool timedOut = m && m->notClearUI && m->notClearUI->alpha > 0.5f;
        // Adding the bool counts only the change from hidden to shown, so a layer that stays up
        // over many polls adds one, not one per poll.
        seen.cleared += cleared && !wasCleared;
        seen.timedOut += timedOut && !wasTimedOut;
        wasCleared = cleared;
        wasTimedOut = timedOut;
        return !game.bot.reports().empty();
      },
      99 * 400));
  return seen;
}

}  // namespace

TEST(FoodPuzzleBot, SolvesTheLevelsItMeets) {
  struct Case {
    const char* name;
    std::function<void()> tuning;
    // Untimed, no counter is set by the tuning and the first win leaves 2; set to 10, the win
    // wraps to 1.
    int counterAfter;  // "FoodPuzzle_Level" once the level is over
  } cases[] = {
      {"untimed", nullptr, 2},
      {"timed, hard, level 10",
       [] {
         DataConfig::SetBurner_Timelimit_FoodPuzzleProcess(true);
         DataConfig::SetBurner_TimelimitSeconds_FoodPuzzleProcess(30);
         DataConfig::SetBurner_PuzzleLevelType_FoodPuzzleProcess(2);
         engine::PlayerPrefs::SetInt("FoodPuzzle_Level", 10);
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    autoplay::BotOptions o;
    o.levels = 1;
    GrillGame game(o, PuzzleTuning(c.tuning));
    Outcome seen = Watch(game);
    // Must stop the test on failure, since reports()[0] is read next.
    ASSERT_EQ(game.bot.reports().size(), 1u);
    const auto& processes = game.bot.reports()[0].processes;
    EXPECT_NE(std::find(processes.begin(), processes.end(), 2), processes.end());
    EXPECT_EQ(seen.cleared, 1);
    EXPECT_EQ(seen.timedOut, 0);
    EXPECT_EQ(game.Pref("FoodPuzzle_Level", 0), c.counterAfter) << "after level 10 comes 1";
  }
}
