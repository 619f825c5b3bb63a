// The cutting-food process: sets the stored cutting level up with the tuned
// cut count and knife speed, lays out the foods just picked in food
// selection, and when the food is in the bowl runs the finish: level counter,
// result panel, hand-back.
#pragma once

#include <vector>

#include "platform/engine/engine.h"

namespace ember::MiniGame::CutFood {
class GameManager;
}

namespace ember::MiniGame::CutFood::Sample {

class CuttingFood : public engine::Component {
 public:
  static inline engine::Ref<CuttingFood> instance;

  static constexpr int kLastLevel = 15;

  std::vector<const engine::Template*> foodTemplates;  // the foods food selection may hand over
  int cutCount = 0;
  float knifeSpeed = 0.2f;
  engine::Ref<CutFood::GameManager> gameManager;

  static int activeLevel();  // stored "CutFood_Level", 1 when absent
  static void SetactiveLevel(int level);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void finish();
  void NextScene();
  void Debug_NextStage() { NextScene(); }

 private:
  // Lays the picked foods out on the live level's board, where they came to rest.
  void LayOutPickedFoods();
  int finishListener_ = 0;
};

}  // namespace ember::MiniGame::CutFood::Sample
