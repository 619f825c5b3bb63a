// The food puzzle's moments for the screenshots: the closed fridge waiting
// for the first touch, the puzzle half sorted, and the cleared fridge.
#include <map>

#include "autoplay/moment_shots.h"
#include "minigames/food_puzzle/mini_game_manager.h"
#include "minigames/food_puzzle/mini_game_scene.h"
#include "minigames/food_puzzle/mini_game_stage.h"
#include "platform/engine/ui/canvas_group.h"

namespace autoplay {

namespace {

using ember::MiniGame::MiniGameScene;

bool Shown(const engine::Ref<engine::ui::CanvasGroup>& group) {
  return group && group->alpha > 0.5f;
}

bool Holds(const std::string& moment) {
  MiniGameScene* scene = MiniGameScene::instance.get();
  auto* manager = scene ? scene->miniGameManager.get() : nullptr;
  if (!manager || !manager->gameObject()->activeInHierarchy()) return false;
  auto* stage = manager->activeLevel.get();
  if (moment == "food_puzzle_start")
    return stage && !stage->isStart && Shown(manager->beforePlayUI);
  // A shelf has just been completed and pops while the rest is still unsorted.
  if (moment == "food_puzzle") return stage && !stage->isFinish && stage->finishCount > 0;
  if (moment == "food_puzzle_result") return Shown(manager->clearUI) || Shown(manager->notClearUI);
  return false;
}

}  // namespace

// Frames each moment waits once it holds, so the camera and the pops have settled.
bool FoodPuzzleMoment(const std::string& moment, engine::World& world) {
  static std::map<std::string, int64_t> since;
  int64_t now = world.time().frameCount;
  if (!Holds(moment)) {
    since.erase(moment);
    return false;
  }
  auto [it, fresh] = since.emplace(moment, now);
  // The result waits for the reward panel to settle, the start for most of the
  // screen mask's fade (the bot waits for all of it), the puzzle for the pops.
  int wait = moment == "food_puzzle_result" ? 60 : moment == "food_puzzle_start" ? 44 : 14;
  return now - it->second >= wait;
}

}  // namespace autoplay
