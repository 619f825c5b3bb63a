/*
 * Runs ProcessManager with templates whose processes only write their entry number into a shared
 * journal, so the order of play can be compared with a list of numbers. The fixture loads
 * GameScene, creates the manager and hands it the templates; a test then sets tuning values, level
 * and LevelInfo, and calls NextProcess to move from entry to entry. Other tests cover reading
 * LevelInfo from a table, retries, debug skips, scene changes and lighting.
 */
#include "flow/process_manager.h"

#include <gtest/gtest.h>

#include "config/data_config.h"
#include "flow/csv_util.h"
#include "flow/data.h"
#include "flow/global.h"
#include "flow/main_game_stage.h"
#include "platform/engine/engine.h"
#include "platform/engine/render/light.h"

using namespace engine;

namespace {

// Records which processes were started, as their entry numbers (999: the result).
struct Journal {
  std::vector<int> played;
};

// Entries 4, 5 and the result are calls on one stage component, not new objects, so these
// overrides record what a template's build callback records for the other entries. The stage's own
// build callback sets journal before they can run.
struct RecordingStage : MainGameStage {
  Journal* journal = nullptr;
  void GoToBurnerProcess() override { journal->played.push_back(4); }
  void GoToSeasoningProcess() override { journal->played.push_back(5); }
  void ShowCompletedPanel() override { journal->played.push_back(999); }
};

class ProcessManagerTest : public ::testing::Test {
 protected:
  // GatingOfEachEntry calls this again for each case, so it works on World::Current(), not world_,
  // and replaces pm_, which is valid only while the world it was created in lives.
  void SetUp() override {
    DataConfig::SetDataConfigMode(1);  // local values: the tests set them directly
    // Processes are played in "GameScene", where the grill stage is made when first needed.
    SceneManager::RegisterScene("GameScene", [] {});
    World::Current().LoadScene("GameScene");
    // The load takes effect in this step. Without it GameScene would not be active yet and
    // NextProcess would put off creating the first process.
    World::Current().StepFixed();
    for (int entry : {1, 2, 3, 6, 7, 8, 9, 10}) {
      auto& t = templates_[entry];
      t.name = "Process" + std::to_string(entry);
      t.build = [this, entry](GameObject&) { journal_.played.push_back(entry); };
    }
    stage_.name = "Stage";
    stage_.build = [this](GameObject& root) {
      root.AddComponent<RecordingStage>()->journal = &journal_;
    };
    GameObject* go = GameObject::Create("ProcessManager");
    pm_ = go->AddComponent<ProcessManager>();
    // The manager gets plain pointers into the map. A std::map leaves its elements in place when
    // others are added, so they stay valid as long as templates_ does.
    pm_->WashingUpTemplate = &templates_[1];
    pm_->FoodPuzzleTemplate = &templates_[2];
    pm_->CuttingFoodTemplate = &templates_[3];
    pm_->CashRegisterTemplate = &templates_[6];
    pm_->PouringWaterTemplate = &templates_[7];
    pm_->TableCleaningTemplate = &templates_[8];
    pm_->KnifesharpeningTemplate = &templates_[9];
    pm_->FoodSelectionTemplate = &templates_[10];
    pm_->BurnerAndSeasoningTemplate = &stage_;
  }

  // Plays the level's list through, each process handing back at once.
  std::vector<int> PlayThrough(int level) {
    Global::_curLevel = level;
    journal_.played.clear();
    pm_->NextProcess(nullptr, false);
    // 30 calls are ample for the ten entries of the built-in order. If the result never comes, the
    // test fails on a wrong list instead of hanging.
    for (int guard = 0; guard < 30 && (journal_.played.empty() || journal_.played.back() != 999);
         ++guard)
      pm_->NextProcess(pm_->curProcessObject.get(), false);
    return journal_.played;
  }

  void UseBuiltInOrder() {
    pm_->LevelInfo.assign(ProcessManager::kDefaultOrder.begin(),
                          ProcessManager::kDefaultOrder.end());
  }

  World world_;
  Journal journal_;
  std::map<int, Template> templates_;
  Template stage_;
  ProcessManager* pm_ = nullptr;
};

struct GatingCase {
  const char* what;
  int level;
  std::function<void()> configure;
  std::vector<std::string> list;  // empty: the built-in order
  std::vector<int> expected;
};

// A mini-game plays if its switch is on, the level is a multiple of its nonzero interval and the
// first-level rule does not hold it back; entry 2 also needs puzzle type 1. With interval 3 for
// the register and 4 for the rest, level 6 gives 6 % 3 = 0 and 6 % 4 = 2, so only entry 6 joins
// the grill phases.
TEST_F(ProcessManagerTest, GatingOfEachEntry) {
  auto allIntervals = [](int n) {
    DataConfig::SetBurner_WasshingUpInterval(n);
    DataConfig::SetBurner_FoodPuzzleInterval(n);
    DataConfig::SetBurner_CuttingFoodInterval(n);
    DataConfig::SetBurner_RegisterInterval(n);
    DataConfig::SetBurner_PourWaterInterval(n);
    DataConfig::SetBurner_TableCleaningInterval(n);
    DataConfig::SetBurner_KnifeSharpeningInterval(n);
    DataConfig::SetBurner_FoodSelectionInterval(n);
  };
  const std::vector<GatingCase> cases = {
      {"defaults, level 5: every mini-game but the puzzle",
       5,
       [] {},
       {},
       {1, 9, 10, 3, 4, 5, 7, 6, 8, 999}},
      {"defaults, level 1: only the grill phases", 1, [] {}, {}, {4, 5, 999}},
      {"defaults, level 10", 10, [] {}, {}, {1, 9, 10, 3, 4, 5, 7, 6, 8, 999}},
      {"puzzle type 1 plays the puzzle",
       5,
       [] { DataConfig::SetBurner_SortPuzzleType(1); },
       {},
       {1, 2, 9, 10, 3, 4, 5, 7, 6, 8, 999}},
      {"puzzle type 2 is off",
       5,
       [] { DataConfig::SetBurner_SortPuzzleType(2); },
       {},
       {1, 9, 10, 3, 4, 5, 7, 6, 8, 999}},
      {"interval 1 plays on level 3",
       3,
       [] { DataConfig::SetBurner_WasshingUpInterval(1); },
       {},
       {1, 4, 5, 999}},
      {"interval -1 plays on level 3",
       3,
       [] { DataConfig::SetBurner_WasshingUpInterval(-1); },
       {},
       {1, 4, 5, 999}},
      {"interval -5 plays on level 10",
       10,
       [=] {
         // 10 % 7 = 3 keeps the other mini-games out, while 10 % -5 = 0 lets washing up in.
         allIntervals(7);
         DataConfig::SetBurner_WasshingUpInterval(-5);
       },
       {},
       {1, 4, 5, 999}},
      {"interval 0 never plays",
       5,
       [] { DataConfig::SetBurner_WasshingUpInterval(0); },
       {},
       {9, 10, 3, 4, 5, 7, 6, 8, 999}},
      {"interval 3 on level 6",
       6,
       [=] {
         allIntervals(4);
         DataConfig::SetBurner_RegisterInterval(3);
       },
       {},
       {4, 5, 6, 999}},
      {"switch off drops washing up",
       5,
       [] { DataConfig::SetBurner_Disable_WashingupProcess(true); },
       {},
       {9, 10, 3, 4, 5, 7, 6, 8, 999}},
      {"switches off drop the later mini-games",
       5,
       [] {
         DataConfig::SetBurner_Disable_CuttingFoodProcess(true);
         DataConfig::SetBurner_Disable_RegisterProcess(true);
         DataConfig::SetBurner_Disable_PouringWaterProcess(true);
         DataConfig::SetBurner_Disable_TablecleaningProcess(true);
         DataConfig::SetBurner_Disable_KnifeSharpeningProcess(true);
         DataConfig::SetBurner_Disable_FoodSelectionProcess(true);
       },
       {},
       {1, 4, 5, 999}},
      {"first-level rule drops 1, 2, 3, 9, 10 on level 1 only",
       1,
       [=] {
         allIntervals(1);
         DataConfig::SetBurner_SortPuzzleType(1);
         DataConfig::SetDisable_FirstStageMiniGameProcess(true);
       },
       {},
       {4, 5, 7, 6, 8, 999}},
      {"first-level rule leaves level 2 alone",
       2,
       [=] {
         allIntervals(1);
         DataConfig::SetBurner_SortPuzzleType(1);
         DataConfig::SetDisable_FirstStageMiniGameProcess(true);
       },
       {},
       {1, 2, 9, 10, 3, 4, 5, 7, 6, 8, 999}},
      {"rule off: level 1 plays everything with interval 1",
       1,
       [=] {
         allIntervals(1);
         DataConfig::SetBurner_SortPuzzleType(1);
       },
       {},
       {1, 2, 9, 10, 3, 4, 5, 7, 6, 8, 999}},
      {"skipped seasoning: the next entry follows the burner",
       5,
       [] { DataConfig::SetSkip_SeasoningProcess(true); },
       {},
       {1, 9, 10, 3, 4, 7, 6, 8, 999}},
      {"entries that are not processes are dropped",
       1,
       [=] { allIntervals(1); },
       {"x", "11", "0", "", "6", "999", " 7", "4"},
       {6, 7, 4, 999}},
      {"an empty list goes straight to the result", 5, [] {}, {"__empty__"}, {999}},
  };
  for (const GatingCase& c : cases) {
    SCOPED_TRACE(c.what);
    World world;  // fresh store and statics per case
    // Must follow the new World and precede configure: the manager is built in the current world,
    // and the case's values then go into that world's fresh store.
    SetUp();
    c.configure();
    // An empty list in a case already means the built-in order, so a marker entry asks for a
    // LevelInfo that is really empty.
    if (c.list.empty())
      UseBuiltInOrder();
    else if (c.list.front() == "__empty__")
      pm_->LevelInfo.clear();
    else
      pm_->LevelInfo = c.list;
    // PlayThrough stops at the first 999, so 7 and 4 showing up after 6 proves that a "999" inside
    // a list is dropped and not taken for the result.
    EXPECT_EQ(PlayThrough(c.level), c.expected);
  }
}

// Rows are found by "Level" plus the stored level. Level7 has no 4, the burner, so one is added at
// the end; Level8 has one and stays as written. The header, the blank line and the mixed line
// endings must not disturb the lookup.
TEST_F(ProcessManagerTest, TableLineWithoutBurnerGetsOneAppended) {
  Resources::RegisterText("ProcessLevelTable77", "Key,Processes\r\nLevel7,1,6\r\n\r\nLevel8,4,1\n");
  DataConfig::SetBurner_SetProcessLevelTableID(77);
  Data::SetCurrentLevel(7);
  pm_->LoadProcessLevelTable();
  EXPECT_EQ(pm_->LevelInfo, (std::vector<std::string>{"1", "6", "4"}));
  Data::SetCurrentLevel(8);
  pm_->LoadProcessLevelTable();
  EXPECT_EQ(pm_->LevelInfo, (std::vector<std::string>{"4", "1"}));
  Data::SetCurrentLevel(9);  // no line: the built-in order
  pm_->LoadProcessLevelTable();
  // Entry 2 is listed although default tuning would not play it: loading does not gate,
  // NextProcess does.
  EXPECT_EQ(pm_->LevelInfo,
            (std::vector<std::string>{"1", "2", "9", "10", "3", "4", "5", "7", "6", "8"}));
  Resources::UnregisterText("ProcessLevelTable77");
}

// The failed load of table 78 does not clear table 77, so Level3 is still found there.
TEST_F(ProcessManagerTest, MissingTableLeavesTheHeldOneForTheLookup) {
  Resources::RegisterText("ProcessLevelTable77", "Level3,6\n");
  DataConfig::SetBurner_SetProcessLevelTableID(77);
  Data::SetCurrentLevel(3);
  pm_->LoadProcessLevelTable();
  DataConfig::SetBurner_SetProcessLevelTableID(78);  // no such resource
  pm_->LoadProcessLevelTable();
  EXPECT_EQ(CsvUtil::currentFileName(), "ProcessLevelTable77");
  EXPECT_EQ(pm_->LevelInfo, (std::vector<std::string>{"6", "4"}));
  Resources::UnregisterText("ProcessLevelTable77");
}

// The rows differ to show which level was used: the stored 2 gives 6, the cached 3 would give 7.
TEST_F(ProcessManagerTest, LookupUsesTheStoredLevelNotTheCachedOne) {
  Resources::RegisterText("ProcessLevelTable77", "Level2,6\nLevel3,7\n");
  DataConfig::SetBurner_SetProcessLevelTableID(77);
  Data::SetCurrentLevel(2);
  Global::_curLevel = 3;
  pm_->LoadProcessLevelTable();
  EXPECT_EQ(pm_->LevelInfo, (std::vector<std::string>{"6", "4"}));
  Resources::UnregisterText("ProcessLevelTable77");
}

// True as the second argument plays the current entry again instead of moving on. A retried entry
// that no longer passes hands over to the next one that does: 9 here, since 2 is off by default.
TEST_F(ProcessManagerTest, RetryReplaysTheMiniGameAndGatesItAgain) {
  Global::_curLevel = 5;
  UseBuiltInOrder();
  pm_->NextProcess(nullptr, false);
  ASSERT_EQ(journal_.played, (std::vector<int>{1}));
  pm_->NextProcess(pm_->curProcessObject.get(), true);
  EXPECT_EQ(journal_.played, (std::vector<int>{1, 1}));
  // Switched off meanwhile: the retried entry is dropped and the next one plays.
  DataConfig::SetBurner_Disable_WashingupProcess(true);
  pm_->NextProcess(pm_->curProcessObject.get(), true);
  EXPECT_EQ(journal_.played, (std::vector<int>{1, 1, 9}));
}

// Washing up sits between the two grill phases to show the two lifetimes: the stage is hidden and
// later shown again as the same object, while a mini-game's object is destroyed once it hands
// back.
TEST_F(ProcessManagerTest, FinishedProcessIsDestroyedAndStageKeptHidden) {
  Global::_curLevel = 5;
  pm_->LevelInfo = {"4", "1", "5"};
  pm_->NextProcess(nullptr, false);
  GameObject* stage = pm_->mainStageObject.get();
  ASSERT_NE(stage, nullptr);
  pm_->NextProcess(nullptr, false);  // burner done: washing up
  EXPECT_FALSE(stage->activeSelf());
  Ref<GameObject> washing = pm_->curProcessObject;
  ASSERT_TRUE(washing);
  pm_->NextProcess(washing.get(), false);  // washing up done: seasoning on the same stage
  world_.StepFixed();
  EXPECT_FALSE(washing);
  EXPECT_EQ(pm_->mainStageObject.get(), stage);
  EXPECT_TRUE(stage->activeSelf());
  EXPECT_EQ(journal_.played, (std::vector<int>{4, 1, 5}));
}

// The third skip comes 0.6 s after the first but only 0.4 s after the ignored one, so an ignored
// skip must not start the half second again.
TEST_F(ProcessManagerTest, TwoDebugSkipsWithinHalfASecondAdvanceOnce) {
  Global::_curLevel = 5;
  pm_->LevelInfo = {"1", "9", "10"};
  pm_->NextProcess(nullptr, false);
  pm_->Debug_Next();
  world_.RunSeconds(0.2);
  pm_->Debug_Next();
  EXPECT_EQ(journal_.played, (std::vector<int>{1, 9}));
  world_.RunSeconds(0.4);
  pm_->Debug_Next();
  EXPECT_EQ(journal_.played, (std::vector<int>{1, 9, 10}));
}

// Outside GameScene, NextProcess only requests the scene. The process is created in the step that
// makes the scene active, so the journal stays empty until then.
TEST_F(ProcessManagerTest, StartFromStartSceneLoadsGameSceneThenCreatesTheProcess) {
  SceneManager::RegisterScene("StartScene", [] {});
  SceneManager::RegisterScene("GameScene", [] {});
  world_.LoadScene("StartScene");
  world_.StepFixed();
  Global::_curLevel = 5;
  pm_->LevelInfo = {"1"};
  pm_->NextProcess(nullptr, false);
  EXPECT_TRUE(journal_.played.empty());
  EXPECT_EQ(world_.pendingSceneName(), "GameScene");
  world_.StepFixed();
  EXPECT_EQ(world_.activeSceneName(), "GameScene");
  EXPECT_EQ(journal_.played, (std::vector<int>{1}));
}

TEST_F(ProcessManagerTest, LightingFollowsTheProcess) {
  Global::_curLevel = 5;
  pm_->LevelInfo = {"3", "2", "1"};
  // Without type 1 the puzzle would be dropped and the second call would go straight to washing
  // up.
  DataConfig::SetBurner_SortPuzzleType(1);
  pm_->NextProcess(nullptr, false);  // cutting food: sky box
  EXPECT_EQ(RenderSettings::Current().ambientMode, AmbientMode::Skybox);
  EXPECT_EQ(RenderSettings::Current().ambientSkyColor, Color::Bytes(54, 58, 66));
  pm_->NextProcess(pm_->curProcessObject.get(), false);  // food puzzle: flat, dark sky colour
  EXPECT_EQ(RenderSettings::Current().ambientMode, AmbientMode::Flat);
  EXPECT_EQ(RenderSettings::Current().ambientSkyColor, Color::Bytes(54, 58, 66));
  pm_->NextProcess(pm_->curProcessObject.get(), false);  // washing up: flat, light grey
  EXPECT_EQ(RenderSettings::Current().ambientSkyColor, Color::Bytes(192, 192, 192));
}

// In C++ a remainder by 0 is undefined, and so is the smallest int % -1, whose quotient does not
// fit in an int; both calls must still return an answer. Otherwise signs do not matter: -10 % 5 is
// 0 and passes, 7 % -5 is 2 and does not.
TEST(ProcessInterval, ZeroNeverAndExtremesAreSafe) {
  EXPECT_FALSE(ProcessManager::IntervalPasses(5, 0));
  EXPECT_TRUE(ProcessManager::IntervalPasses(std::numeric_limits<int>::min(), -1));
  EXPECT_TRUE(ProcessManager::IntervalPasses(-10, 5));
  EXPECT_FALSE(ProcessManager::IntervalPasses(7, -5));
}

}  // namespace
