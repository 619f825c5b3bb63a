/*
 * Moves through the tray layouts, one step each time the component wakes, and hands over once
 * picking is done. Waking registers the finish handler, then advances the stored level and creates
 * its layout. The picking code later invokes OnLevelFinish, which runs the shared finish sequence
 * and ends in NextScene.
 */
#include "minigames/food_selection/food_selection_scene.h"

#include "config/prefs_keys.h"
#include "flow/data.h"
#include "flow/global.h"
#include "minigames/common/mini_game_finish.h"
#include "minigames/common/mini_game_ui_canvas.h"
#include "platform/engine/prefs/prefs.h"
#include "services/third_party_sdk.h"

namespace ember {

int FoodSelectionScene::CurrentFoodSelectionLevel() {
  return engine::PlayerPrefs::GetInt(PrefsKeys::FoodSelection_Level, 1);
}

void FoodSelectionScene::SetCurrentFoodSelectionLevel(int level) {
  Data::SaveInt(PrefsKeys::FoodSelection_Level, level);
}

void FoodSelectionScene::Awake() {
  if (!ThirdPartySDK::instance) Global::LoadScene("LoadingScene");
  instance = this;
  OnLevelFinish.AddListener([self = engine::Ref<FoodSelectionScene>(this)] {
    if (self) self->finish();
  });
  FoodSelectionLoadLevel();
}

void FoodSelectionScene::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void FoodSelectionScene::FoodSelectionLoadLevel() {
  int level = CurrentFoodSelectionLevel() + 1;
  SetCurrentFoodSelectionLevel(level);
  // A damaged counter (zero or below) starts over too.
  if (level > static_cast<int>(Levels.size()) || level < 1) {
    // With 3 layouts, a stored 3 becomes 4, which is past the end, so 1 is saved and Levels[0] is
    // used.
    level = 1;
    SetCurrentFoodSelectionLevel(level);
  }
  // Level 1 has no element either when Levels is empty, so the upper bound is tested again.
  const engine::Template* layout =
      level - 1 < static_cast<int>(Levels.size()) ? Levels[level - 1] : nullptr;
  if (!layout) {
    engine::Debug::LogWarning(engine::Str("This level was not found Level", level));
    return;
  }
  engine::Instantiate(layout, TrayTransform ? &TrayTransform->transform() : &transform());
}

void FoodSelectionScene::finish() {
  RunFinishSequence(*this, FoodSelectionUI::instance.get(), kFoodSelectionFinish,
                    [self = engine::Ref<FoodSelectionScene>(this)] {
                      if (self) self->NextScene();
                    });
}

void FoodSelectionScene::NextScene() {
  ember::NextScene(gameObject());
}

}  // namespace ember
