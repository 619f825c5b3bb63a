// The hand-held burner: it follows the finger's movement (not its position)
// with the flame a little above the finger, lights its flame, sparks and smoke,
// plays the flame sounds and tells the painter where the flame points.
#pragma once

#include "platform/engine/engine.h"

namespace ember {

class Burner : public engine::Component {
 public:
  engine::Ref<engine::GameObject> FireEffect;       // child 0 of the first child
  engine::Ref<engine::GameObject> SparkEffect;      // child 1
  engine::Ref<engine::GameObject> SmokeEffect;      // child 2
  const engine::Template* SmokePuffPref = nullptr;  // the puff left behind, like SmokeEffect
  engine::Vector3 InitialPos{0, 0, 0};              // rest position (local)
  engine::Vector3 prevMousPos{0, 0, 0};             // touch of the previous frame, pixels
  engine::Vector3 targetMousPos{0, 0, 0};           // where the flame points, pixels
  engine::Vector3 targetBurnerPos{0, 0, 0};         // the same point in the world
  float MousePositionOffsetZ = 0;                   // depth from the camera to the burner
  bool Touched = false;
  int HitBurnObjectState = 0;  // 0 initial, 1 flame on the food, 2 not
  int numberOfFrames_1 = 0;
  float SwipMoveSpeed = 1;

  void Start() override;
  void Update() override;

 private:
  void SmokePuff();
  engine::Task ReturnToRest();
  void SetEffect(engine::GameObject* effect, bool on);
};

}  // namespace ember
