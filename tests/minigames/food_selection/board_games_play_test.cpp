// Level 5 played by the bot from boot: the foods picked on the tray are the
// foods laid out on the cutting board, where they came to rest; both games
// report their steps, advance their counters and hand back.
#include <nlohmann/json.hpp>

#include "../../autoplay/grill_game_fixture.h"
#include "flow/process_manager.h"
#include "minigames/cutting_food/game_manager.h"
#include "minigames/cutting_food/game_stage.h"
#include "minigames/food_selection/food_info.h"
#include "minigames/food_selection/food_selection_scene.h"
#include "minigames/food_selection/pickup_foods.h"
#include "platform/engine/physics/physics.h"

namespace {

struct Laid {
  std::string name;
  engine::Vector3 at;
};

int Steps(GrillGame& game, const std::string& step) {
  int n = 0;
  for (const std::string& line : game.AnalyticsLines())
    if (auto j = nlohmann::json::parse(line, nullptr, false);
        !j.is_discarded() && j.value("event", "") == "post_step" &&
        j["params"]["now_step_string"] == step)
      ++n;
  return n;
}

}  // namespace

TEST(KitchenBoardGames, PickedFoodsAreLaidOnTheBoardWhereTheyCameToRest) {
  engine::LogCapture log;
  GrillGame game(GrillGame::Endless(), [] { engine::PlayerPrefs::SetInt("currentLevel", 5); });
  auto current = [] {
    return ProcessManager::instance ? ProcessManager::instance->curProcessType : ProcessType{0};
  };
  // The picked foods, read the frame the selection's result panel comes up.
  ASSERT_TRUE(game.RunUntil([&] { return current() == ProcessType::FoodSelection; }));
  const int finishesBefore = log.Count("Finish!");  // knife sharpening writes one too
  std::vector<Laid> picked;
  ASSERT_TRUE(game.RunUntil([&] {
    auto* pickup = game.world.FindObjectOfType<ember::PickupFoods>();
    if (!pickup || !pickup->isDone || !pickup->FoodsPickedup) return false;
    if (!ember::PickupFoods::FoodSelectionInfo || ember::PickupFoods::FoodSelectionInfo->empty())
      return false;
    picked.clear();
    for (auto* food : pickup->FoodsPickedup->GetComponentsInChildren<ember::FoodInfo>())
      picked.push_back({food->foodName, food->transform().position()});
    return true;
  }));
  ASSERT_EQ(picked.size(), 5u);
  for (const Laid& p : picked) EXPECT_GT(p.at.z, ember::FoodInfo::kPlayAreaEdgeZ) << p.name;

  ASSERT_TRUE(game.RunUntil([&] { return current() == ProcessType::CuttingFood; }));
  EXPECT_EQ(log.Count("Finish!"), finishesBefore + 1);
  game.world.RunFrames(2);
  auto* manager = game.world.FindObjectOfType<ember::MiniGame::CutFood::GameManager>();
  ASSERT_TRUE(manager && manager->activeStage);
  std::vector<Laid> laid;
  for (const auto& child : manager->activeStage->Foods->children())
    laid.push_back({child->name(), child->transform().position()});
  ASSERT_EQ(laid.size(), picked.size());
  for (size_t i = 0; i < laid.size(); ++i) {
    SCOPED_TRACE(picked[i].name);
    EXPECT_EQ(laid[i].name.rfind(picked[i].name, 0), 0u) << laid[i].name;  // "Carrot(Clone)"
    EXPECT_LT(glm::length(laid[i].at - picked[i].at), 1e-3f);
    auto* body = manager->activeStage->Foods->GetChild(static_cast<int>(i))
                     ->GetComponent<engine::Rigidbody>();
    EXPECT_TRUE(body && body->isKinematic());  // held still until the board tips
  }

  ASSERT_TRUE(game.PlayLevels(1));
  const auto& r = game.bot.reports()[0];
  EXPECT_EQ(r.processes, (std::vector<int>{1, 9, 10, 3, 4, 5, 7, 6, 8}));
  EXPECT_EQ(Steps(game, "10"), 1);
  EXPECT_EQ(Steps(game, "3"), 1);
  EXPECT_EQ(game.Pref("FoodSelection_Level", 0), 2);  // a fresh install meets layout 2
  EXPECT_EQ(game.Pref("CutFood_Level", 0), 2);
  // The selection's gravity is the world's own again.
  EXPECT_EQ(engine::Physics::gravity(), engine::Vector3(0, -9.81f, 0));
  EXPECT_FALSE(ember::PickupFoods::FoodSelectionInfo &&
               !ember::PickupFoods::FoodSelectionInfo->empty());
}
