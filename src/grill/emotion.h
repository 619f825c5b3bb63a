// One flying reaction icon: it glides from where the food is to the progress
// bar, slowing as it nears, and vanishes on arrival.
#pragma once

#include "platform/engine/engine.h"

namespace ember {

class Emotion : public engine::Component {
 public:
  // Closer than this (screen units) counts as arrived.
  static constexpr float kArriveDistance = 15.0f;

  // Starts the flight to `target` (a screen point of the bar).
  void BackToPosition(engine::Vector3 target);

  void Update() override;

 private:
  engine::Vector3 target_{0, 0, 0};
  bool flying_ = false;
};

}  // namespace ember
