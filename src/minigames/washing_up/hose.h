// The washing-up hose: pressed anywhere off the UI it sprays and follows the
// finger (a little ahead of it), tilting toward the screen edges; its water
// rays paint the dishes clean and count the time spent spraying on them. When
// released it glides back to rest; once the level is won it stays released and
// puts the nozzle and the pipe away.
#pragma once

#include "minigames/common/paint_measure.h"
#include "platform/engine/engine.h"
#include "platform/engine/paint/brush.h"
#include "platform/engine/physics/raycast_hit.h"

namespace engine {
class ParticleSystem;
}

namespace ember {

class Hose : public engine::Component {
 public:
  static inline engine::Ref<Hose> instance;

  engine::Brush brush;                                // the spray; its scale is set per hit
  float timePainted = 0;                              // seconds of spraying on dishes
  engine::Ref<engine::ParticleSystem> SplashEffect;   // child 0, moved under the root
  engine::Ref<engine::ParticleSystem> WaterEffect;    // inside the nozzle
  engine::Ref<engine::ParticleSystem> BubblesEffect;  // child 3
  engine::Ref<engine::GameObject> RaycastPoints;      // each child: origin and direction of a ray
  engine::Ref<engine::GameObject> HoseTransform;      // the nozzle (child 1)
  engine::Vector3 InitialPos{0, 0, 0};
  engine::Quaternion InitialRoation{1, 0, 0, 0};
  engine::Vector3 targetMousePos{0, 0, 0};  // amplified screen point the hose follows
  engine::Vector3 prevMousePos{0, 0, 0};
  float MousePositionOffsetZ = 0;  // camera-to-hose depth, taken at the press
  bool isPressed = false;
  float prevTimePaint = 0;
  float WashableRange = 1;  // brush multiplier, 1..2

  // The hose moves this much farther than the finger.
  static constexpr float kFollowGain = 1.15f;
  static constexpr float kMaxTilt = 18;  // degrees toward a screen edge

  // Burner_WashableRange_WashingupProcess limited to 1..2.
  static float WashableRangeFrom(float tuned);
  // The nozzle's aim for a pointer position on a w × h screen.
  static engine::Vector3 AimEuler(engine::Vector3 pointer, int w, int h);

  // Where the hose pipe starts: the nozzle's child 1.
  engine::Transform* getStartRopeAnchor() const;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  bool LevelWon() const;
  void Spray();
  void PaintDish(const engine::RaycastHit& hit);
  engine::Task ReturnToRest();
  bool returning_ = false;
};

}  // namespace ember
