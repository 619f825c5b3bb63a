// The puzzle's camera moves: in to the open fridge when a level starts, out
// again when it ends, back to where it was before the level when it is
// removed. It also opens and closes the fridge door.
#pragma once

#include <vector>

#include "platform/engine/engine.h"

namespace engine {
class Animator;
class Camera;
class ParticleSystem;
}  // namespace engine

namespace ember::MiniGame {

class MiniGameStage;

class MovingCamera : public engine::Component {
 public:
  static constexpr const char* ANIM_NAME = "isOpen";  // the door's bool parameter

  engine::Ref<engine::GameObject> beganPos;    // camera before play
  engine::Ref<engine::GameObject> playingPos;  // camera during play
  engine::Ref<engine::GameObject> endedPos;    // camera after play
  float moveDuration = 0.2f;
  engine::Ref<engine::Animator> fridgeAnimator;  // the fridge door
  engine::Ref<engine::Camera> mainCamera;        // the camera on the root's child "Camera"
  engine::Vector3 backPos{0, 0, 0};              // the camera before the level

  void Awake() override;
  // While the puzzle's camera shows the fridge, the restaurant's cameras rest:
  // they would only draw what it covers.
  void OnEnable() override;
  void OnDisable() override;

  // Remembers the camera's place and puts it where the level begins.
  void Initialize();
  // In to the fridge, door open, then after a second the stage runs.
  engine::Task MovingPlayingPos(engine::Ref<MiniGameStage> stage);
  // Out of the fridge (with the finish effect when cleared), door closed.
  engine::Task MovingEndedPos(engine::Ref<engine::ParticleSystem> effect, bool isClear);
  void BackPos();
  engine::Task Moving(engine::Vector3 start, engine::Vector3 end);

 private:
  void SetDoor(bool open);
  engine::Ref<engine::Camera> claimed_;  // the camera that has the screen while the puzzle plays
};

}  // namespace ember::MiniGame
