// The mini-games' level bases: a level number picks a template or fails, an
// untimed level starts at once, a timed one on the first touch and ends once
// when its time is up.
#include <gtest/gtest.h>

#include "minigames/common/game_manager_base.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/text.h"

using namespace engine;
using namespace ember::MiniGame;

namespace {

// The scene for both tests: a manager with two level templates, a touch source, a time text and a
// count of finished levels. The world is given a pointer to `input` and the listener holds `this`,
// so a Bases must stay where it was built.
struct Bases {
  ScriptedInput input;
  GameManagerBase* manager = nullptr;
  TouchEvent* touch = nullptr;
  ui::Text* time = nullptr;
  int finished = 0;

  explicit Bases(World& world) {
    world.SetInputDriver(&input);
    for (const char* name : {"One", "Two"})
      Resources::RegisterTemplate(std::string("Test/Level") + name,
                                  [](GameObject& root) { root.AddComponent<GameStageBase>(); });
    touch = GameObject::Create("Touch")->AddComponent<TouchEvent>();
    manager = GameObject::Create("Manager")->AddComponent<GameManagerBase>();
    manager->levels = std::make_shared<LevelDataBase>();
    manager->levels->levels = {Resources::LoadTemplate("Test/LevelOne"),
                               Resources::LoadTemplate("Test/LevelTwo")};
    manager->touchEvent = touch;
    time = GameObject::Create("Time")->AddComponent<ui::Text>();
    manager->timeText = time;
    manager->OnLevelFinish.AddListener([this] { ++finished; });
    world.StepFixed();
  }
};

}  // namespace

TEST(MiniGameBases, ALevelNumberOutsideTheListSetsNothingUp) {
  World world;
  Bases b(world);
  // Level numbers count from 1, so with two templates only 1 and 2 are valid.
  for (int no : {0, -1, 3}) {
    EXPECT_FALSE(b.manager->SettingLevel(no, false, 0)) << no;
    EXPECT_FALSE(b.manager->activeLevel);
  }
  ASSERT_TRUE(b.manager->SettingLevel(2, false, 0));
  ASSERT_TRUE(b.manager->activeLevel);
  EXPECT_EQ(b.manager->activeLevel->gameObject()->parent(), b.manager->gameObject());
  // Only the start of the name is compared, so a suffix on the copy does not matter.
  EXPECT_EQ(b.manager->activeLevel->gameObject()->name().rfind("LevelTwo", 0), 0u);
  EXPECT_TRUE(b.manager->activeLevel->isStart);  // untimed: at once
  b.manager->EndLevel();
  world.StepFixed();
  EXPECT_FALSE(b.manager->activeLevel);
}

TEST(MiniGameBases, ATimedLevelStartsOnTheFirstTouchAndEndsOnceWhenItsTimeIsUp) {
  World world;
  Bases b(world);
  ASSERT_TRUE(b.manager->SettingLevel(1, true, 0.5f));
  GameStageBase* stage = b.manager->activeLevel.get();
  world.RunFrames(30);
  EXPECT_FALSE(stage->isStart);
  // Thirty frames without a touch take nothing off the clock.
  EXPECT_EQ(stage->remainingTime, 0.5f);
  b.input.Tap({100, 100});
  world.RunFrames(2);
  EXPECT_TRUE(stage->isStart);
  // As many frames as the target rate make one second, twice the level's 0.5, so the time surely
  // runs out and must stop at 0 rather than go below it.
  world.RunFrames(world.time().targetFrameRate);
  EXPECT_TRUE(stage->isFinish);
  EXPECT_EQ(stage->remainingTime, 0);
  EXPECT_EQ(b.time->text, "0.00");
  // Further frames after the end must not raise the finish event again.
  world.RunFrames(10);
  EXPECT_EQ(b.finished, 1);
}
