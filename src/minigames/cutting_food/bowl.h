// The bowl the cut food is tipped into; it shows the result layer and a burst
// of sparkle, then sends the board back and ends the level.
#pragma once

#include "platform/engine/engine.h"

namespace engine {
class ParticleSystem;
namespace ui {
class CanvasGroup;
}
}  // namespace engine

namespace ember::MiniGame::CutFood {

class CuttingBoard;
class GameStage;

class Bowl : public engine::Component {
 public:
  engine::Ref<CuttingBoard> cuttingBoard;
  engine::Ref<engine::GameObject> Foods;  // receives the food
  engine::Ref<engine::ParticleSystem> resultEffect;
  engine::Ref<engine::ui::CanvasGroup> resultUI;

  // Seconds after the level ends before the food in the bowl is held still.
  static constexpr float kSettleSeconds = 1.0f;

  // Result layer hidden, effect stopped, nothing left in the bowl.
  void Initialize(engine::ui::CanvasGroup* group);
  // The food goes into the bowl; after `delay` the board moves back to
  // `boardTarget` and, once there, the stage finishes.
  engine::Task Finish(engine::Vector3 boardTarget, float delay, GameStage* stage);

 private:
  bool boardBack_ = false;  // the board has arrived back where it lay
};

}  // namespace ember::MiniGame::CutFood
