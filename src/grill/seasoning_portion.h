// The portions a seasoning tool lets go: granules that stay where they land and
// sauce drops that splat.
#pragma once

#include "platform/engine/engine.h"

namespace ember {

// One granule. It settles on the food, the plate or the table and tells the
// stage where it landed (for the customer's icons).
class Nut : public engine::Component {
 public:
  bool landed = false;
  void Awake() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
};

// One sauce drop. It turns into a splat where it hits something other than
// another drop, once it has fallen for a moment.
class Ketchup : public engine::Component {
 public:
  const engine::Template* Ketchup2Pref = nullptr;  // the splat
  int lifeTime = 0;                                // frames alive
  bool addEmotion = false;                         // it touched the food on the way

  void Update() override;
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  engine::Task Splat();
  bool splatting_ = false;
};

}  // namespace ember
