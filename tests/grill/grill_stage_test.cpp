// The grill stage in a running game: phases driven by the bot or by direct
// calls where a test needs an exact moment.
#include <gtest/gtest.h>

#include "../autoplay/grill_game_fixture.h"
#include "config/data_config.h"
#include "flow/global.h"
#include "grill/emotion.h"
#include "grill/game_manager.h"
#include "grill/mouse_painter.h"
#include "grill/seasoning_tool.h"
#include "platform/engine/anim/animator.h"
#include "platform/engine/paint/paint_canvas.h"

using ember::GameManager;

namespace {

bool InStage(int stage) {
  GameManager* gm = GameManager::instance;
  return gm && gm->gameObject()->activeInHierarchy() && gm->currStage == stage;
}

autoplay::BotOptions OneLevel() {
  autoplay::BotOptions o;
  o.levels = 1;
  return o;
}

}  // namespace

TEST(GrillStage, SecondBurningFinishedOnIsIgnored) {
  GrillGame game(OneLevel());
  ASSERT_TRUE(game.RunUntil([] { return InStage(1); }));
  GameManager& gm = *GameManager::instance;
  engine::LogCapture log;
  gm.BurningFinishedOn(0.15f);
  gm.BurningFinishedOn(0.0f);
  EXPECT_EQ(gm.ResultStar, 1);
  EXPECT_FLOAT_EQ(gm.BurntRate, 0.15f);
  EXPECT_EQ(log.Count("now_step_string = 4"), 1);
}

// One star with retry enabled: nothing is stored and the retry button takes the
// player back to the same level.
TEST(GrillStage, OneStarWithRetryKeepsTheLevel) {
  GrillGame game(OneLevel());
  ASSERT_TRUE(game.RunUntil([] { return InStage(1); }));
  GameManager::instance->BurningFinishedOn(0.15f);
  ASSERT_TRUE(game.PlayLevels(1));
  EXPECT_EQ(game.bot.reports()[0].stars, 1);
  EXPECT_EQ(game.bot.reports()[0].coins_after, 0);
  EXPECT_EQ(game.Pref("currentLevel", 1), 1);
}

TEST(GrillStage, OneStarAdvancesWhenRetryIsSwitchedOff) {
  GrillGame game(OneLevel(), [] {
    GrillGame::LocalTuning();
    DataConfig::SetBurner_Disable_RetryProcess(true);
  });
  ASSERT_TRUE(game.RunUntil([] { return InStage(1); }));
  GameManager::instance->BurningFinishedOn(0.15f);
  ASSERT_TRUE(game.PlayLevels(1));
  EXPECT_EQ(game.Pref("currentLevel", 1), 2);
}

TEST(GrillStage, TooMuchSeasoningCostsTheThirdStar) {
  autoplay::BotOptions o = OneLevel();
  o.seasoningLift = 2;  // hold until the bar is full
  GrillGame game(o);
  ASSERT_TRUE(game.PlayLevels(1));
  EXPECT_EQ(game.bot.reports()[0].burnt_rate, 0.0f);
  EXPECT_EQ(game.bot.reports()[0].stars, 2);
  EXPECT_EQ(game.Pref("currentLevel", 1), 2) << "two stars still advance";
}

// Lifting the finger inside the normal range ends the seasoning; below it the
// tool only goes back to rest.
TEST(GrillStage, LiftingBelowTheRangeKeepsSeasoning) {
  GrillGame game(OneLevel());
  ASSERT_TRUE(game.RunUntil([] { return InStage(2); }));
  GameManager& gm = *GameManager::instance;
  game.world.SetInputDriver(nullptr);  // the test lifts the finger itself
  gm.SeasoningProcess = 0.6f;
  gm.PlayAreaMouseUp();
  EXPECT_EQ(gm.currStage, 2);
  EXPECT_FALSE(gm.seasoningCompeleted);
  gm.SeasoningProcess = 0.7f;
  gm.PlayAreaMouseUp();
  EXPECT_EQ(gm.currStage, 0);
  EXPECT_TRUE(gm.seasoningCompeleted);
}

// Gauge type 1 removes the range markers and wants a full bar: a lift at 0.7
// does nothing, the bar still ends the phase at 1 without costing a star.
TEST(GrillStage, GaugeTypeOneNeedsAFullBar) {
  autoplay::BotOptions o = OneLevel();
  o.seasoningLift = 0.7f;
  GrillGame game(o, [] {
    GrillGame::LocalTuning();
    DataConfig::SetBurner_GauageType_SeasoningProcess(1);
  });
  ASSERT_TRUE(game.RunUntil([] { return InStage(2); }));
  GameManager& gm = *GameManager::instance;
  game.world.RunFrames(2);
  EXPECT_FLOAT_EQ(gm._SeasoningProcessRange.first, 1.0f);
  EXPECT_EQ(game.world.Find("RangeZone"), nullptr) << "markers are gone";
  EXPECT_NE(game.world.Find("PRBarOutline"), nullptr);
  ASSERT_TRUE(game.RunUntil([&] { return gm.SeasoningProcess >= 0.75f; }));
  EXPECT_EQ(gm.currStage, 2) << "the lift at 0.7 did not end the phase";
  ASSERT_TRUE(game.PlayLevels(1));
  EXPECT_EQ(game.bot.reports()[0].stars, 3);
}

// A flame held still on the food: a bad icon when the dwell reaches 40, burnt
// paint from then on; on a no-burn tuning nothing burns.
TEST(GrillStage, HoldingTheFlameStillBurnsUnlessBurningIsOff) {
  for (bool disabled : {false, true}) {
    GrillGame game(OneLevel(), [disabled] {
      GrillGame::LocalTuning();
      DataConfig::SetDisable_BurnedState(disabled);
    });
    ASSERT_TRUE(game.RunUntil([] { return InStage(1); }));
    game.world.RunFrames(60);  // the screen mask fades out
    engine::ScriptedInput finger;
    engine::GameObject* steak = game.HoldFlameOn(finger, "Steak1", 150);
    ASSERT_NE(steak, nullptr);
    auto* canvas = steak->GetComponent<engine::PaintCanvas>();
    int burnt = canvas->CountPainted("Mat_Burnt", 0, canvas->textureSize, 0.2f);
    int cooked = canvas->CountPainted("Mat_Well", 0, canvas->textureSize, 0.2f);
    EXPECT_GT(cooked, 0);
    int icons = static_cast<int>(
        GameManager::instance->GamePanel->GetComponentsInChildren<ember::Emotion>(true).size());
    if (disabled) {
      EXPECT_EQ(burnt, 0);
    } else {
      EXPECT_GT(burnt, 0);
      EXPECT_GE(icons, 1) << "a bad icon at dwell 40";
    }
  }
}

TEST(GrillStage, CompletingTheLastLevelStartsAgainAtOne) {
  GrillGame game(OneLevel(), [] {
    GrillGame::LocalTuning();
    DataConfig::SetBurner_VipCustomerInterval(7);  // no visits in the way
    engine::PlayerPrefs::SetInt("currentLevel", 24);
  });
  ASSERT_TRUE(game.PlayLevels(1));
  EXPECT_EQ(game.bot.reports()[0].level, 24);
  EXPECT_EQ(game.Pref("currentLevel", 0), 1);
}

// The tool's portions: a speed factor below 0.5 still needs 150, 2 needs 600.
TEST(GrillStage, SeasoningSpeedScalesThePortions) {
  for (auto [speed, portions] : {std::pair{0.2f, 150}, std::pair{2.0f, 600}}) {
    GrillGame game(OneLevel(), [speed = speed] {
      GrillGame::LocalTuning();
      DataConfig::SetProcessSpeed_SeasoningProcess(speed);
    });
    ASSERT_TRUE(game.RunUntil([] { return InStage(2); }));
    game.world.RunFrames(2);
    auto* tool = game.world.FindObjectOfType<ember::SeasoningTool>();
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->Total, portions);
  }
}

// Level 3 seasons with the ketchup bottle: drops fall and turn into splats
// that play one of the four spreading animations.
TEST(GrillStage, SauceDropsSplat) {
  GrillGame game(OneLevel(), [] { engine::PlayerPrefs::SetInt("currentLevel", 3); });
  ASSERT_TRUE(
      game.RunUntil([] { return InStage(2) && GameManager::instance->SeasoningProcess > 0.3f; }));
  game.world.RunFrames(30);
  int splats = 0;
  for (auto* animator : game.world.FindObjectsOfType<engine::Animator>()) {
    if (animator->gameObject()->name() != "Splat_Ketchup(Clone)") continue;
    ++splats;
    std::string state = animator->GetCurrentStateName();
    EXPECT_TRUE(state.size() == 9 && state.rfind("Ketchup0", 0) == 0 && state[8] >= '1' &&
                state[8] <= '4')
        << state;
  }
  EXPECT_GT(splats, 10);
}

// Level 4 uses a reverse grinder: 30 granules show through its glass and go
// with the last portion.
TEST(GrillStage, ReverseGrinderEmptiesWithTheLastPortion) {
  autoplay::BotOptions o = OneLevel();
  o.seasoningLift = 2;  // hold until the grinder is empty
  GrillGame game(o, [] { engine::PlayerPrefs::SetInt("currentLevel", 4); });
  ASSERT_TRUE(game.RunUntil([] { return InStage(2); }));
  game.world.RunFrames(2);
  auto* grinder = game.world.FindObjectOfType<ember::NutGrinder>();
  ASSERT_NE(grinder, nullptr);
  EXPECT_EQ(grinder->nutType, ember::NutGrinder::NutType::Reverse);
  EXPECT_EQ(grinder->NutPool.size(), 30u);
  ASSERT_TRUE(game.RunUntil([&] { return grinder->Remaining == 0; }));
  game.world.RunFrames(1);
  EXPECT_TRUE(grinder->NutPool.empty());
  EXPECT_FALSE(grinder->Contents);
}

// The selected table decoration takes the salt bottle's place in the Seasoning phase.
TEST(GrillStage, SelectedDecorationReplacesTheSaltBottle) {
  GrillGame game(OneLevel(), [] {
    engine::PlayerPrefs::SetString("decorationsSelectedItem", "TableAccessory_3");
  });
  ASSERT_TRUE(game.RunUntil([] { return InStage(2); }));
  game.world.RunFrames(2);
  EXPECT_EQ(game.world.Find("SaltBottle"), nullptr);
  engine::GameObject* table = game.world.Find("TableGroup");
  ASSERT_NE(table, nullptr);
  EXPECT_NE(table->Find("TableAccessory_3(Clone)"), nullptr);
}
