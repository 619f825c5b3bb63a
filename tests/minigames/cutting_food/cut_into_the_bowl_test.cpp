// Every cutting layout played through by the bot: when the board tips, what
// was on it ends up inside the bowl, not on the worktop beside it.
#include <gtest/gtest.h>

#include "../../autoplay/grill_game_fixture.h"
#include "content/minigames/cutting_food/cutting_food_content.h"
#include "flow/process_manager.h"
#include "minigames/cutting_food/bowl.h"
#include "minigames/cutting_food/food.h"
#include "minigames/cutting_food/game_manager.h"
#include "minigames/cutting_food/game_stage.h"

namespace {

using ember::MiniGame::CutFood::Food;
using ember::MiniGame::CutFood::GameManager;

TEST(CuttingFood, EveryLayoutTipsItsPiecesIntoTheBowl) {
  for (int layout = 1; layout <= ember::content::kCutFoodLevelCount; ++layout) {
    SCOPED_TRACE(testing::Message() << "layout " << layout);
    // Level 5 plays cutting food first, on the layout under test.
    GrillGame game(GrillGame::Endless(), [layout] {
      engine::Resources::RegisterText("ProcessLevelTable1", "Key,Processes\nLevel5,3,4,5\n");
      engine::PlayerPrefs::SetInt("currentLevel", 5);
      engine::PlayerPrefs::SetInt("CutFood_Level", layout);
    });
    GameManager* manager = nullptr;
    ASSERT_TRUE(game.RunUntil([&] {
      manager = game.world.FindObjectOfType<GameManager>();
      return manager && manager->activeStage;
    }));
    engine::Ref<ember::MiniGame::CutFood::GameStage> stage(manager->activeStage.get());
    ember::MiniGame::CutFood::Bowl* bowl = stage->Bowl();
    ASSERT_TRUE(game.RunUntil([&] { return !stage || stage->isFinish; }));
    ASSERT_TRUE(stage);
    // The board tips, goes back, and what fell settles.
    game.world.RunSeconds(3);
    ASSERT_TRUE(stage && bowl);
    engine::Vector3 centre = bowl->transform().position();
    int pieces = 0;
    for (Food* food : stage->gameObject()->GetComponentsInChildren<Food>()) {
      if (!food->gameObject()->activeInHierarchy()) continue;
      ++pieces;
      engine::Vector3 at = food->transform().position() - centre;
      // Inside the rim (1.95 from the middle, stretched 1.4 times across and
      // 1.6 times along the board) and above the worktop, not beside it.
      float rim = std::hypot(at.x / (1.95f * 1.4f), at.z / (1.95f * 1.6f));
      EXPECT_LT(rim, 1.0f) << food->gameObject()->name() << " at " << at.x << ", " << at.y << ", "
                           << at.z;
      EXPECT_GT(at.y, -0.1f) << food->gameObject()->name();
    }
    EXPECT_GT(pieces, 0);
    if (HasFailure()) break;
  }
}

}  // namespace
