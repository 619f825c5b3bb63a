// The stand-alone washing-up scene and its level stepper, on the booted game.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "debug/ui_debug.h"
#include "debug/washing_up_debug.h"
#include "minigames/washing_up/washing_up_scene.h"
#include "tests/minigames/mini_game_fixture.h"

using ember::UIDebug;
using ember::WashingUpDebug;
using ember::WashingUpScene;

namespace {

// Runs the washing-up scene by itself and checks which level each stepper command stores and then
// loads. The constructor supplies a table of four levels, so wrapping and clamping have a known
// end. The level stored in WashingUpScene links the steps: Open writes it before loading the
// scene, a command changes it, and the reloaded scene gets a new stepper that Settle fetches.
struct StepperGame : MiniGameFixture {
  StepperGame() : MiniGameFixture(nullptr) {
    UseText("WashingUp_Levels",
            "Level,Template\nlevel 1,Level1\nlevel 2,Level2\nlevel 3,Level3\nlevel 4,Level4\n");
  }
  // Loads the stand-alone scene on `level` and answers its stepper.
  WashingUpDebug* Open(int level) {
    WashingUpScene::SetCurrentWashingUpLevel(level);
    world.LoadScene(WashingUpDebug::kScene);
    return Settle();
  }
  // Gives the load three frames, then insists on exactly one stepper; none, or an old one still
  // beside the new one, gives null.
  WashingUpDebug* Settle() {
    world.RunFrames(3);
    auto found = world.FindObjectsOfType<WashingUpDebug>(true);
    return found.size() == 1 ? found[0] : nullptr;
  }
};

}  // namespace

TEST(WashingUpDebug, StepsPicksAndReplaysLevelsWithinTheTable) {
  struct Case {
    const char* what;
    int start;
    bool finished;  // the level was played to its end before the step
    std::function<void(WashingUpDebug&)> step;
    int expected;
  };
  // The "finish" rows tell the shown level from the stored one. Starting at 2, the finish stores 3
  // and next stays on 3 instead of going to 4; starting at 3, the finish stores 4 and prev goes to
  // 2, one below the level shown.
  const Case cases[] = {
      {"next", 2, false, [](WashingUpDebug& d) { d.nextLevel(); }, 3},
      {"next from the last wraps", 4, false, [](WashingUpDebug& d) { d.nextLevel(); }, 1},
      {"next after a finish plays the advanced level", 2, true,
       [](WashingUpDebug& d) { d.nextLevel(); }, 3},
      {"prev", 3, false, [](WashingUpDebug& d) { d.prevLevel(); }, 2},
      {"prev from the first", 1, false, [](WashingUpDebug& d) { d.prevLevel(); }, 1},
      {"prev after a finish", 3, true, [](WashingUpDebug& d) { d.prevLevel(); }, 2},
      {"select 0", 3, false, [](WashingUpDebug& d) { d.selectLevel("0"); }, 1},
      {"select a non-number", 3, false, [](WashingUpDebug& d) { d.selectLevel("two"); }, 1},
      {"select past the table", 1, false, [](WashingUpDebug& d) { d.selectLevel("9"); }, 4},
      {"select", 1, false, [](WashingUpDebug& d) { d.selectLevel(" 3"); }, 3},
      {"replay", 3, false, [](WashingUpDebug& d) { d.resetLevel(); }, 3},
      {"clear", 3, false, [](WashingUpDebug& d) { d.clearGameData(); }, 1},
  };
  // One game serves all the rows, since Open stores the start level afresh each time.
  StepperGame game;
  for (const Case& c : cases) {
    WashingUpDebug* stepper = game.Open(c.start);
    ASSERT_NE(stepper, nullptr) << c.what;
    EXPECT_EQ(stepper->CurrentLevel, c.start) << c.what;
    // Imitates a finished level: the stored level moves on by one while the stepper keeps its
    // CurrentLevel, and isChangedLevel reports that difference.
    if (c.finished) WashingUpScene::SetCurrentWashingUpLevel(c.start + 1);
    EXPECT_EQ(stepper->isChangedLevel(), c.finished) << c.what;
    c.step(*stepper);
    // Read before another frame runs, so the command has to store its level at once.
    EXPECT_EQ(WashingUpScene::CurrentWashingUpLevel(), c.expected) << c.what;
    // The scene loads again on the stored level, with a fresh stepper.
    WashingUpDebug* next = game.Settle();
    ASSERT_NE(next, nullptr) << c.what;
    EXPECT_NE(next, stepper) << c.what;
    EXPECT_EQ(next->CurrentLevel, c.expected) << c.what;
    EXPECT_EQ(game.world.activeSceneName(), "WashingUpScene") << c.what;
  }
}

TEST(WashingUpDebug, TheSceneCarriesTheMiniGameAndShowsTheStepperOnlyUnderDebug) {
  for (bool debug : {false, true}) {
    StepperGame game;
    // Set before Open, because the loaded scene decides from it whether child 0 shows.
    UIDebug::enabled = debug;  // as a run started with --debug
    WashingUpDebug* stepper = game.Open(2);
    ASSERT_NE(stepper, nullptr);
    game.world.RunFrames(30);
    EXPECT_TRUE(WashingUpScene::instance);
    EXPECT_EQ(WashingUpScene::instance->levelCount(), 4);
    EXPECT_EQ(stepper->gameObject()->GetChild(0)->activeSelf(), debug);
    EXPECT_FALSE(stepper->gameObject()->GetChild(1)->activeSelf());
    // Called in both passes: the panel, child 1, opens and closes even when child 0 is hidden.
    stepper->showDebug();
    EXPECT_TRUE(stepper->isShowing);
    EXPECT_TRUE(stepper->gameObject()->GetChild(1)->activeSelf());
    stepper->closeDebug();
    EXPECT_FALSE(stepper->gameObject()->GetChild(1)->activeSelf());
  }
  // The flag is static and outlives the game, so it is put back for later tests.
  UIDebug::enabled = false;
}
