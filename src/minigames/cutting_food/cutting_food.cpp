/*
 * Runs the cutting process from stored level to hand-back. Start reads the tuning values, has the
 * game manager build the level, listens for its end and replaces the level's foods with the picked
 * ones. When the level finishes, the listener leads to the shared finish sequence, whose callback
 * moves on to the next scene.
 */
#include "minigames/cutting_food/cutting_food.h"

#include "config/data_config.h"
#include "config/prefs_keys.h"
#include "flow/data.h"
#include "minigames/common/mini_game_finish.h"
#include "minigames/common/mini_game_ui_canvas.h"
#include "minigames/cutting_food/game_manager.h"
#include "minigames/cutting_food/game_stage.h"
#include "minigames/food_selection/pickup_foods.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/prefs/prefs.h"

namespace ember::MiniGame::CutFood::Sample {

int CuttingFood::activeLevel() {
  return engine::PlayerPrefs::GetInt(PrefsKeys::CutFood_Level, 1);
}

void CuttingFood::SetactiveLevel(int level) {
  Data::SaveInt(PrefsKeys::CutFood_Level, level);
}

void CuttingFood::Awake() {
  instance = this;
}

void CuttingFood::OnDestroy() {
  if (gameManager && finishListener_) gameManager->OnLevelFinish.RemoveListener(finishListener_);
  // Only the current holder clears the instance, so a late destroy cannot wipe out a successor's
  // registration.
  if (instance.get() == this) instance = nullptr;
}

void CuttingFood::Start() {
  cutCount = DataConfig::Get_Burner_CuttingSpeed_CuttingFoodProcess();
  // The setting is in hundredths: 20 becomes a speed of 0.2.
  knifeSpeed = static_cast<float>(DataConfig::Get_Burner_KnifeSpeed_CuttingFoodProcess()) / 100.0f;
  if (!gameManager) return;
  // A stored level that cannot be set up is replaced by level 1, which is also saved, so the next
  // start begins there.
  if (!gameManager->SettingLevel(activeLevel(), cutCount, knifeSpeed)) {
    SetactiveLevel(1);
    gameManager->SettingLevel(1, cutCount, knifeSpeed);
  }
  finishListener_ = gameManager->OnLevelFinish.AddListener([self = engine::Ref<CuttingFood>(this)] {
    if (self) self->finish();
  });
  // Must follow SettingLevel, which sets the active stage whose foods are replaced.
  LayOutPickedFoods();
}

void CuttingFood::LayOutPickedFoods() {
  auto records = PickupFoods::getFoodSelectionInfo();
  // With nothing picked, the level keeps the foods it came with.
  if (!records || records->empty() || !gameManager || !gameManager->activeStage) return;
  engine::GameObject* foods = gameManager->activeStage->gameObject()->Find("Foods");
  if (!foods) return;
  // Collected first, so hiding and destroying do not happen while the child list is being walked.
  std::vector<engine::GameObject*> old;
  for (auto& child : foods->children()) old.push_back(child.get());
  // Gone at the end of the frame (other components may still be starting);
  // hidden at once so nothing meets them meanwhile.
  for (engine::GameObject* child : old) {
    child->SetActive(false);
    engine::Destroy(child);
  }
  for (const FoodSelectionRecord& record : *records) {
    const engine::Template* source = nullptr;
    for (const engine::Template* t : foodTemplates)
      if (t && t->name == record.foodName) {
        source = t;
        break;
      }
    // A record whose name matches no template is skipped; the others are still laid out.
    if (!source) continue;
    engine::GameObject* food =
        engine::Instantiate(source, record.position, record.rotation, &foods->transform());
    food->transform().SetLocalScale(record.scale);
    // It stays where it came to rest until the board tips.
    if (auto* body = food->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
  }
}

void CuttingFood::finish() {
  if (gameManager && finishListener_) gameManager->OnLevelFinish.RemoveListener(finishListener_);
  // Zero marks the listener as removed, so OnDestroy does not remove it a second time.
  finishListener_ = 0;
  RunFinishSequence(*this, MiniGameUICanvas::instance.get(), kCuttingFoodFinish,
                    [self = engine::Ref<CuttingFood>(this)] {
                      if (self) self->NextScene();
                    });
}

void CuttingFood::NextScene() {
  ember::NextScene(gameObject());
}

}  // namespace ember::MiniGame::CutFood::Sample
