// Cutting played through by the bot: when the board tips, what was on it
// ends up inside the bowl, not on the worktop beside it or held in the air,
// on every cutting layout and with the foods food selection hands over.
#include <gtest/gtest.h>

#include "../../autoplay/grill_game_fixture.h"
#include "content/minigames/cutting_food/cutting_food_content.h"
#include "flow/process_manager.h"
#include "minigames/cutting_food/bowl.h"
#include "minigames/cutting_food/food.h"
#include "minigames/cutting_food/game_manager.h"
#include "minigames/cutting_food/game_stage.h"
#include "platform/engine/physics/physics.h"

namespace {

using ember::MiniGame::CutFood::Food;
using ember::MiniGame::CutFood::GameManager;

// Level 5 plays `processes` first (cutting food among them), on cutting layout `layout`.
std::function<void()> LevelFive(const char* processes, int layout) {
  return [processes, layout] {
    engine::Resources::RegisterText("ProcessLevelTable1",
                                    std::string("Key,Processes\nLevel5,") + processes + "\n");
    engine::PlayerPrefs::SetInt("currentLevel", 5);
    engine::PlayerPrefs::SetInt("CutFood_Level", layout);
  };
}

// Plays the cutting to its end and checks where every piece came to rest.
void ExpectEveryPieceInTheBowl(GrillGame& game) {
  GameManager* manager = nullptr;
  ASSERT_TRUE(game.RunUntil(
      [&] {
        manager = game.world.FindObjectOfType<GameManager>();
        return manager && manager->activeStage;
      },
      99 * 600));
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
    // Inside the rim (1.95 from the middle, stretched 1.5 times across and
    // 1.8 times along the board) and above the worktop; held still only
    // where it rests in the bowl, never in the air above it.
    float rim = std::hypot(at.x / (1.95f * 1.5f), at.z / (1.95f * 1.8f));
    std::string where = testing::PrintToString(food->gameObject()->name()) + " at " +
                        testing::PrintToString(std::vector<float>{at.x, at.y, at.z});
    EXPECT_LT(rim, 1.0f) << where;
    EXPECT_GT(at.y, -0.1f) << where;
    if (food->body && food->body->isKinematic()) {
      EXPECT_LT(at.y, 0.95f) << where << ", held";
    }
  }
  EXPECT_GT(pieces, 0);
}

TEST(CuttingFood, EveryLayoutTipsItsPiecesIntoTheBowl) {
  for (int layout = 1; layout <= ember::content::kCutFoodLevelCount; ++layout) {
    SCOPED_TRACE(testing::Message() << "layout " << layout);
    GrillGame game(GrillGame::Endless(), LevelFive("3,4,5", layout));
    ExpectEveryPieceInTheBowl(game);
    if (HasFailure()) break;
  }
}

// Food selection flicks the foods onto the board, each landing somewhere
// else on every seed, some on the board's rim: they too go into the bowl.
TEST(CuttingFood, PickedFoodsAreTippedIntoTheBowl) {
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    int layout = static_cast<int>(seed % ember::content::kCutFoodLevelCount) + 1;
    GrillGame game(GrillGame::Endless(), LevelFive("10,3,4,5", layout), seed);
    ExpectEveryPieceInTheBowl(game);
    if (HasFailure()) break;
  }
}

}  // namespace
