// The chest key a level may hide on the griddle. It stays in the level only
// when the player may find a key there; the burner's rays pick it up, and it
// flies into the heads-up key slots.
#pragma once

#include "platform/engine/engine.h"

namespace ember {

class KeyObject : public engine::Component {
 public:
  bool isPickedUp = false;
  float timeToTravel = 0.7f;
  engine::Vector3 bending{0};
  engine::Vector2 DefaultResolution{318, 635};  // the reference screen size of the swing

  // Collects the key (once): stored at once, then the flight to the slots.
  void pickup();

  void Start() override;
  void Update() override;

 private:
  bool flying_ = false;
  float startTime_ = 0;
  engine::Vector3 start_{0}, target_{0};
};

}  // namespace ember
