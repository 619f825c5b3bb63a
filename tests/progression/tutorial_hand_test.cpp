// A newcomer's lessons: the hand shows on the first level until the gesture
// is done, is remembered, and never changes what the play produces.
#include <gtest/gtest.h>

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
