// The camera of a mini-game's process object. The game scene's own main camera
// keeps looking at the hidden grill stage while a mini-game plays; this one
// claims the screen while it is enabled, so the cameras below it rest until it
// goes (with its process object) and Camera::main() is the mini-game's.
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
  engine::Ref<engine::Camera> own_;
};

}  // namespace ember
