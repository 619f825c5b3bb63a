// A newcomer's lessons: the hand shows on the first level until the gesture
// is done, is remembered, and never changes what the play produces.
#include <gtest/gtest.h>

#include <set>

#include "../autoplay/grill_game_fixture.h"
#include "autoplay/level_recorder.h"

namespace {

bool HandShown(engine::World& world, const char* lesson) {
  engine::GameObject* hand = world.Find(std::string("Tutorial") + lesson + "/TutorialHand");
  return hand && hand->activeInHierarchy();
}

}  // namespace

TEST(TutorialHand, ShownUntilDoneThenRememberedAndNeverShownAgain) {
  GrillGame game;
  bool burner = false, seasoning = false;
  ASSERT_TRUE(game.world.RunUntil(
      [&] {
        burner |= HandShown(game.world, "Burner");
        seasoning |= HandShown(game.world, "Seasoning");
        return !game.bot.reports().empty();
      },
      99 * 180));
  EXPECT_TRUE(burner);
  EXPECT_TRUE(seasoning);
  EXPECT_EQ(game.Pref("Tutorial/Burner", 0), 1);
  EXPECT_EQ(game.Pref("Tutorial/Seasoning", 0), 1);

  bool again = false;
  ASSERT_TRUE(game.world.RunUntil(
      [&] {
        again |= HandShown(game.world, "Burner") || HandShown(game.world, "Seasoning");
        return game.bot.reports().size() >= 2;
      },
      99 * 180));
  EXPECT_FALSE(again);
}

// The same seed plays the same levels whether or not the lessons show.
TEST(TutorialHand, PlayIsTheSameWithOrWithoutTheLessons) {
  // The first game of a process registers what every later one shares: it is
  // played once first, so the two games compared start alike.
  {
    GrillGame warmUp;
    ASSERT_TRUE(warmUp.PlayLevels(1));
  }
  std::vector<std::string> lines[2];
  for (int learnt = 0; learnt < 2; ++learnt) {
    GrillGame game(GrillGame::Endless(), [learnt] {
      if (!learnt) return;
      engine::PlayerPrefs::SetInt("Tutorial/Burner", 1);
      engine::PlayerPrefs::SetInt("Tutorial/Seasoning", 1);
    });
    ASSERT_TRUE(game.PlayLevels(2));
    for (autoplay::LevelReport report : game.bot.reports()) {
      report.real_seconds = 0;
      lines[learnt].push_back(autoplay::ToJsonLine(report));
    }
  }
  EXPECT_EQ(lines[0], lines[1]);
}

// Level 5 plays every mini-game but the puzzle. Their hints (the pouring,
// register and cleaning ones are their own, not the shared display's) show to
// a newcomer, are remembered once the player has started each, stay away for a
// player who has learnt them all, and never change the play.
TEST(TutorialHand, MiniGameHintsShowUntilStartedAndNeverChangeThePlay) {
  const std::pair<const char*, const char*> ownHints[] = {
      {"PouringWaterGroup", "Tutorial/PouringWater"},
      {"CashRegisterGroup", "Tutorial/CashRegister"},
      {"TableCleaningGroup", "Tutorial/TableCleaning"}};
  const char* kLessons[] = {"Burner",          "Seasoning",     "WashingUp",
                            "KnifeSharpening", "FoodSelection", "CuttingFood",
                            "PouringWater",    "CashRegister",  "TableCleaning"};
  auto levelFive = [&](bool learnt) {
    return [&kLessons, learnt] {
      engine::PlayerPrefs::SetInt("currentLevel", 5);
      for (const char* lesson : kLessons)
        engine::PlayerPrefs::SetInt(std::string("Tutorial/") + lesson, learnt);
    };
  };
  {
    GrillGame warmUp(GrillGame::Endless(), levelFive(true));
    ASSERT_TRUE(warmUp.PlayLevels(1));
  }
  std::string lines[2];
  for (int learnt = 0; learnt < 2; ++learnt) {
    SCOPED_TRACE(learnt ? "every lesson learnt" : "a newcomer");
    GrillGame game(GrillGame::Endless(), levelFive(learnt));
    std::set<std::string> seen;
    ASSERT_TRUE(game.RunUntil(
        [&] {
          for (const auto& [hint, key] : ownHints)
            if (engine::GameObject* go = game.world.Find(hint); go && go->activeInHierarchy())
              seen.insert(hint);
          return !game.bot.reports().empty();
        },
        99 * 400));
    for (const auto& [hint, key] : ownHints) EXPECT_EQ(seen.count(hint), learnt ? 0u : 1u) << hint;
    for (const char* lesson : kLessons)
      EXPECT_EQ(game.Pref((std::string("Tutorial/") + lesson).c_str(), 0), 1) << lesson;
    autoplay::LevelReport report = game.bot.reports().front();
    report.real_seconds = 0;
    lines[learnt] = autoplay::ToJsonLine(report);
  }
  EXPECT_EQ(lines[0], lines[1]);
}
