// The food-selection process: chooses the tray layout of the level (the
// counter moves on first, so a fresh install meets layout 2), and when five
// foods are picked runs the finish: result panel, hand-back.
#pragma once

#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/ui/ui_event.h"

namespace ember {

class FoodSelectionScene : public engine::Component {
 public:
  static inline engine::Ref<FoodSelectionScene> instance;

  std::vector<const engine::Template*> Levels;    // one tray layout per level
  engine::Ref<engine::GameObject> TrayTransform;  // the layout is created under it
  engine::ui::UIEvent<> OnLevelFinish;            // once, when five foods are picked

  static int CurrentFoodSelectionLevel();  // stored "FoodSelection_Level", 1 when absent
  static void SetCurrentFoodSelectionLevel(int level);

  void Awake() override;
  void OnDestroy() override;
  void FoodSelectionLoadLevel();
  void finish();
  void NextScene();
  void Debug_NextStage() { NextScene(); }
};

}  // namespace ember
