// The food puzzle played through the finger on its first level:
//   shelf 1: tomato, carrot, free
//   shelf 2: carrot, tomato, tomato
//   shelf 3: carrot, free, free
#include <gtest/gtest.h>

#include "minigames/food_puzzle/how_to_play.h"
#include "platform/engine/render/mesh_renderer.h"
#include "puzzle_fixture.h"
#include "services/localize/localize.h"

using namespace puzzle_test;

namespace {

// A dead reference gives -1, which matches neither the 0 nor the 1 the tests expect, so a missing
// group fails the check and does not pass for a hidden one.
float Alpha(const engine::Ref<engine::ui::CanvasGroup>& g) {
  return g ? g->alpha : -1;
}

// The frame's two signs of being empty have to agree: it holds no food and its collider is on. A
// frame that let its food go but left the collider off does not count as free.
bool Free(ItemFrame* f) {
  return !f->SetFood() && f->thisCollider->enabled();
}

}  // namespace

TEST(FoodPuzzle, SortingByHandCompletesShelvesOneByOneAndWins) {
  PuzzleGame p;
  ASSERT_TRUE(p.WaitStarted());
  EXPECT_FALSE(p.Shelf(2)->isFinish) << "a full shelf of two kinds is not complete";

  // Leaves shelf 1 tomato, carrot, free; shelf 2 free, tomato, tomato; shelf 3 carrot, carrot,
  // free. Two of a kind beside a gap complete nothing, so the count stays at 0.
  p.Move(2, 1, 3, 2);  // carrot out of shelf 2: tomato, tomato and a free frame
  EXPECT_FALSE(p.Shelf(2)->isFinish);
  EXPECT_EQ(Stage()->FinishCount(), 0);

  p.Move(1, 1, 2, 1);  // the third tomato completes shelf 2
  EXPECT_TRUE(p.Shelf(2)->isFinish);
  // The count is in foods, not shelves: one completed shelf of three adds 3.
  EXPECT_EQ(Stage()->FinishCount(), 3);
  p.RunSeconds(1.0);  // the pops run one after another
  for (int f = 1; f <= 3; ++f) {
    PuzzleFood* food = p.Frame(2, f)->SetFood();
    ASSERT_TRUE(food);
    EXPECT_TRUE(food->isFinish) << "frame " << f;
    EXPECT_FLOAT_EQ(food->transform().localScale().x, 1.0f) << "the pop grows back";
  }
  // A locked food does not come off its shelf.
  PuzzleFood* locked = p.Frame(2, 2)->SetFood();
  // Frame (1, 1) was emptied by the move before, so the drag has a free place to go to and only
  // the lock can hold the food back.
  p.Drag(p.Grip(2, 2), {p.Seat(1, 1)});
  EXPECT_EQ(p.Frame(2, 2)->SetFood(), locked);
  EXPECT_TRUE(Free(p.Frame(1, 1)));

  // Both reads use the default 1, so the step of one shows whether or not the counter was stored
  // before the win.
  int before = p.game.Pref("FoodPuzzle_Level", 1);
  // Shelf 1 is now empty and shelves 2 and 3 each hold three of a kind, which ends the level with
  // one shelf bare.
  p.Move(1, 2, 3, 3);  // the third carrot: every food is sorted
  EXPECT_TRUE(Stage()->isFinish);
  EXPECT_EQ(p.game.Pref("FoodPuzzle_Level", 1), before + 1);
  int steps = 0;
  // The quotes are part of the search, so a value such as 12 or 20 is not taken for step 2. The
  // step has to be logged exactly once.
  for (const std::string& line : p.game.AnalyticsLines())
    if (line.find("post_step") != std::string::npos && line.find("\"2\"") != std::string::npos)
      ++steps;
  EXPECT_EQ(steps, 1);
}

TEST(FoodPuzzle, DroppedFoodKeepsTheLastFreeFrameItCrossed) {
  PuzzleGame p;
  ASSERT_TRUE(p.WaitStarted());
  PuzzleFood* tomato = p.Frame(1, 1)->SetFood();
  ASSERT_TRUE(tomato);
  // Over shelf 1's free frame, then shelf 3's middle one, then down below every shelf.
  engine::Vector2 outside =
      p.Screen(p.Frame(3, 2)->transform().position() + engine::Vector3(0, -1.3f, 0));
  p.Drag(p.Grip(1, 1), {p.Seat(1, 3), p.Seat(3, 2), outside});
  // The finger crossed (1, 3) before (3, 2), so keeping the first free frame crossed, or going
  // home because the release was outside, would fail here.
  EXPECT_EQ(p.Frame(3, 2)->SetFood(), tomato);
  EXPECT_EQ(tomato->activeFrame.get(), p.Frame(3, 2));
  EXPECT_TRUE(Free(p.Frame(1, 1))) << "its first frame was given up";
  EXPECT_TRUE(Free(p.Frame(1, 3)));
  // A seated food rests 0.2 below its frame's position, the same offset that Seat aims the finger
  // at.
  EXPECT_NEAR(tomato->transform().position().y, p.Frame(3, 2)->transform().position().y - 0.2f,
              1e-4f);
}

TEST(FoodPuzzle, FoodReleasedAwayFromFreeFramesSlidesHome) {
  PuzzleGame p;
  ASSERT_TRUE(p.WaitStarted());
  PuzzleFood* tomato = p.Frame(1, 1)->SetFood();
  engine::Vector3 home = tomato->transform().position();
  // Straight out to the left, away from every free frame.
  p.Drag(p.Grip(1, 1), {p.Screen(home + engine::Vector3(-2.8f, 0.25f, 0))});
  EXPECT_EQ(p.Frame(1, 1)->SetFood(), tomato);
  // Drag runs half a second after the release, so the slide is over and the food must be back
  // exactly where it began.
  EXPECT_NEAR(glm::length(tomato->transform().position() - home), 0.0f, 1e-4f);
  // A press beside every food picks nothing up.
  p.Drag(p.Screen(home + engine::Vector3(-2.8f, 0.25f, 0)), {p.Seat(1, 3)});
  EXPECT_TRUE(Free(p.Frame(1, 3)));
}

TEST(FoodPuzzle, UntimedLevelStartsAtOnceAndNeverCountsDown) {
  PuzzleGame p;
  // No touch is sent before this wait: without a time limit the level has to start by itself.
  ASSERT_TRUE(p.WaitStarted());
  MiniGameManager* m = Manager();
  EXPECT_EQ(Alpha(m->beforePlayUI), 0);
  EXPECT_EQ(Alpha(m->howToPlayUI), 1);
  EXPECT_EQ(Alpha(m->playingUI), 0);
  p.RunSeconds(5);
  // The time still reads its full 30 after five seconds of play, so the clock is not running at
  // all.
  EXPECT_FLOAT_EQ(Stage()->RemainingTime(), 30);
}

TEST(FoodPuzzle, TimedLevelWaitsForTheFirstTouchAndGivesGraceBeforeCounting) {
  PuzzleGame p([] {
    DataConfig::SetBurner_Timelimit_FoodPuzzleProcess(true);
    DataConfig::SetBurner_TimelimitSeconds_FoodPuzzleProcess(20);
  });
  MiniGameManager* m = Manager();
  // Three seconds pass without input, to show that waiting alone does not start a timed level.
  p.RunSeconds(3);
  EXPECT_FALSE(Stage()->isStart);
  EXPECT_EQ(Alpha(m->beforePlayUI), 1);
  EXPECT_FLOAT_EQ(Stage()->RemainingTime(), 20);

  // The first touch lands on the closed door over a tomato: it starts the
  // level and carries nothing.
  PuzzleFood* tomato = p.Frame(1, 1)->SetFood();
  // The same drag on a started level would seat the tomato in the free frame (1, 3).
  p.Drag(p.Grip(1, 1), {p.Seat(1, 3)});
  EXPECT_EQ(p.Frame(1, 1)->SetFood(), tomato);
  EXPECT_TRUE(Free(p.Frame(1, 3)));
  ASSERT_TRUE(p.WaitStarted());
  EXPECT_EQ(Alpha(m->playingUI), 1);
  EXPECT_EQ(Alpha(m->howToPlayUI), 0);
  EXPECT_EQ(m->timeText->text, "20.00");
  p.RunSeconds(0.8);
  EXPECT_FLOAT_EQ(Stage()->RemainingTime(), 20) << "0.9 s of grace once the door is open";
  // This makes 1.9 s since the start. Less the 0.9 s of grace, about 1 s has been counted and
  // about 19 is left, well inside the bounds of 18.5 and 20.
  p.RunSeconds(1.1);
  float left = Stage()->RemainingTime();
  EXPECT_LT(left, 20);
  EXPECT_GT(left, 18.5f);
  char shown[16];
  std::snprintf(shown, sizeof shown, "%.2f", left);
  EXPECT_EQ(m->timeText->text, shown);
  // The scene carries the same value as the stage, compared without tolerance.
  EXPECT_EQ(MiniGameScene::instance->remaining_time, left);
}

TEST(FoodPuzzle, TimeRunningOutShowsTheNotClearedLayer) {
  PuzzleGame p([] {
    DataConfig::SetBurner_Timelimit_FoodPuzzleProcess(true);
    DataConfig::SetBurner_TimelimitSeconds_FoodPuzzleProcess(3);
  });
  // A timed level needs a touch to start. This point is the one the fixture waited to see clear of
  // the screen mask.
  p.input.Tap({270, 300});
  ASSERT_TRUE(p.WaitStarted());
  ASSERT_TRUE(p.RunUntil([] { return Stage()->isFinish; }, 99 * 10));
  // The clock stops at zero itself and does not run below it by the last frame's step.
  EXPECT_FLOAT_EQ(Stage()->RemainingTime(), 0);
  EXPECT_EQ(Alpha(Manager()->notClearUI), 1);
  EXPECT_EQ(Alpha(Manager()->clearUI), 0);
}

TEST(FoodPuzzle, CounterBeyondTheLevelsFallsBackToLevelOne) {
  // The capture has to exist before the game does, since the message is logged while the level is
  // set up in the constructor.
  engine::LogCapture log;
  PuzzleGame p([] { engine::PlayerPrefs::SetInt("FoodPuzzle_Level", 11); });
  // Read with default 0, so the 1 has to come from the stored counter, which was rewritten and not
  // merely ignored.
  EXPECT_EQ(p.game.Pref("FoodPuzzle_Level", 0), 1);
  EXPECT_EQ(log.Count("no puzzle level 11"), 1);
  EXPECT_EQ(Stage()->initFoods.size(), 6u) << "level 1 is played";
}

TEST(FoodPuzzle, HardLevelTypeUsesTheHardList) {
  PuzzleGame p([] { DataConfig::SetBurner_PuzzleLevelType_FoodPuzzleProcess(2); });
  // The hard list's first level has four frames to a shelf, against three in the level the other
  // tests play.
  EXPECT_EQ(p.Shelf(1)->itemFrames.size(), 4u);
  EXPECT_EQ(Stage()->initFoods.size(), 8u);
}

TEST(FoodPuzzle, CaptionSpeaksTheCurrentLanguageAndFallsBackToEnglish) {
  using ember::Emberhall::Util::LocalizeSetting;
  using ember::Emberhall::Util::SystemLanguage;
  struct Case {
    SystemLanguage language;
    const char* starts;
  } cases[] = {{SystemLanguage::German, "Zieh das Essen"},
               {SystemLanguage::Spanish, "Arrastra la comida"},
               {SystemLanguage::Japanese, "Drag the food"}};
  for (const Case& c : cases) {
    PuzzleGame p([&] { LocalizeSetting::SetLanguage(c.language); });
    auto& caption = Manager()->howToPlay->textA;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(caption.MainText->text.rfind(c.starts, 0), 0u) << caption.MainText->text;
    // Outline and shadow are texts of their own and have to follow the main one, or the old words
    // would show behind the new.
    EXPECT_EQ(caption.OutlineText->text, caption.MainText->text);
    EXPECT_EQ(caption.CastShadowText->text, caption.MainText->text);
    EXPECT_EQ(Manager()->howToPlay->textB.MainText->text, "");
  }
}

// What the display does once the level is over, by outcome and switches.
TEST(FoodPuzzle, FinishOpensTheRewardPanelAndAClaimHandsBack) {
  PuzzleGame p;
  ASSERT_TRUE(p.WaitStarted());
  // Read before solving, so the claim's 20 coins are measured against whatever the bot had already
  // earned.
  int coins = p.game.Pref("currentCoin", 0);
  p.SolveLevelOne();
  EXPECT_EQ(p.PanelShows(), std::vector<int>{0}) << "the reward group, no caption";
  p.RunSeconds(2.2);  // the claim button comes after two seconds
  ASSERT_TRUE(p.Tap("ButtonClaim"));
  EXPECT_EQ(p.game.Pref("currentCoin", 0), coins + 20);
  EXPECT_TRUE(p.RunUntil([] { return !MiniGameScene::instance; }, 99 * 5)) << "hands back";
}

TEST(FoodPuzzle, WithoutRewardAdvertsAWonLevelHandsBackAfterTheResultTime) {
  PuzzleGame p([] { DataConfig::SetBurner_Disable_RewardVideoProcess(true); });
  ASSERT_TRUE(p.WaitStarted());
  p.SolveLevelOne();
  EXPECT_TRUE(p.PanelShows().empty());
  p.RunSeconds(0.8);
  EXPECT_TRUE(MiniGameScene::instance) << "waits the result screen time (1 s)";
  EXPECT_TRUE(p.RunUntil([] { return !MiniGameScene::instance; }, 99 * 3));
}

TEST(FoodPuzzle, TimeOutOffersTheRetryWhichPlaysTheNextLevel) {
  struct Case {
    bool rewardsOff, retryOff;
    std::vector<int> panel;
  } cases[] = {{false, false, {1}}, {true, false, {1}}, {false, true, {0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "rewards off " << c.rewardsOff << ", retry off " << c.retryOff);
    PuzzleGame p([&] {
      DataConfig::SetBurner_Timelimit_FoodPuzzleProcess(true);
      DataConfig::SetBurner_TimelimitSeconds_FoodPuzzleProcess(2);
      DataConfig::SetBurner_Disable_RewardVideoProcess(c.rewardsOff);
      DataConfig::SetBurner_Disable_RetryProcess(c.retryOff);
    });
    p.input.Tap({270, 300});
    ASSERT_TRUE(p.RunUntil([] { return Stage() && Stage()->isFinish; }, 99 * 10));
    p.Run(2);
    EXPECT_EQ(p.PanelShows(), c.panel);
    EXPECT_EQ(p.game.Pref("FoodPuzzle_Level", 1), 2) << "the counter moved on all the same";
    // Without the retry the panel has no button to tap, so the case ends here.
    if (c.retryOff) continue;
    p.RunSeconds(2);
    EXPECT_TRUE(MiniGameScene::instance) << "the retry panel waits for the player";
    ASSERT_TRUE(p.Tap("ButtonRetry"));
    p.Run(2);
    EXPECT_TRUE(p.PanelShows().empty());
    // Stage() looks up the active level on each call, so from here on it is the one the retry set
    // up.
    ASSERT_TRUE(Stage());
    EXPECT_FALSE(Stage()->isFinish);
    EXPECT_EQ(Stage()->initFoods.size(), 6u) << "level 2 is set up";
    EXPECT_EQ(Manager()->beforePlayUI->alpha, 1) << "and waits for its first touch";
    // Nothing of the finished level is left: no dimmed result panel over the
    // new one, and a slot is green only while a food of the new level sits in it.
    auto* ui = ember::MiniGameUICanvas::instance.get();
    EXPECT_FALSE(ui->ResultPanel->activeInHierarchy()) << "the screen stays dimmed";
    int free = 0;
    for (ItemFrame* frame : Stage()->gameObject()->GetComponentsInChildren<ItemFrame>()) {
      bool taken = frame->SetFood() != nullptr;
      free += !taken;
      // Both directions are checked: a taken frame must have the entry colour and a free one must
      // not.
      EXPECT_EQ(frame->frame->materials[0]->color() == frame->entryColor, taken)
          << frame->gameObject()->name();
      EXPECT_EQ(frame->thisCollider->enabled(), !taken) << frame->gameObject()->name();
    }
    // Without a free frame the loop would never have tested that an empty slot lost its colour.
    EXPECT_GT(free, 0);
  }
}
