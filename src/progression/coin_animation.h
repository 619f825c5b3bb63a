// One flying coin: it swings sideways on its way to the coin icon, and the icon
// pops when it lands.
#pragma once

#include "platform/engine/engine.h"

namespace engine {
class Animator;
}

namespace ember {

class CoinAnimation : public engine::Component {
 public:
  engine::Ref<engine::Animator> anim;  // the coin icon's animator (may be absent)
  engine::Vector3 startPosition{0, 0, 0}, endPosition{0, 0, 0}, bending{0, 0, 0};
  float timeToTravel = 0.5f;  // seconds, drawn in [0.5, 0.85]
  // The reference screen for the sideways swing.
  engine::Vector2 DefaultResolution{318, 635};

  // Where a coin is `t` (0..1) of the way along its flight.
  static engine::Vector3 PositionAt(const engine::Vector3& start, const engine::Vector3& end,
                                    const engine::Vector3& bending, float t);

  void Awake() override;
  void Update() override;

 private:
  float startTime_ = 0;
};

}  // namespace ember
