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

  // The inside of the rim, from the bowl's origin: half its width across
  // and along the board, and its height.
  engine::Vector3 rim{2, 1, 2};

  // Seconds after the level ends before the food in the bowl is held still:
  // from then on each piece that has come to rest inside the rim is held
  // where it lies; one still falling or rolling is left to the physics.
  static constexpr float kSettleSeconds = 1.0f;
  // Slower than this (units a second) a piece is at rest.
  static constexpr float kRestingSpeed = 0.05f;

  // Whether a point (world) lies inside the rim, above the bowl's foot.
  bool Holds(engine::Vector3 point) const;

  // Result layer hidden, effect stopped, nothing left in the bowl.
  void Initialize(engine::ui::CanvasGroup* group);
  // The food goes into the bowl; after `delay` the board moves back to
  // `boardTarget` and, once there, the stage finishes.
  engine::Task Finish(engine::Vector3 boardTarget, float delay, GameStage* stage);

 private:
  bool boardBack_ = false;  // the board has arrived back where it lay
};

}  // namespace ember::MiniGame::CutFood
