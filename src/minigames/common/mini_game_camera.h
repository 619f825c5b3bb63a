// The camera of a mini-game's process object. The game scene's own main camera
// keeps looking at the hidden grill stage while a mini-game plays; this one
// switches every other enabled main camera off while it is enabled and back on
// when it goes (with its process object), so Camera::main() is the mini-game's.
#pragma once

#include <vector>

#include "platform/engine/engine.h"

namespace engine {
class Camera;
}

namespace ember {

class MiniGameCamera : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<engine::Ref<engine::Camera>> switchedOff_;
};

}  // namespace ember
