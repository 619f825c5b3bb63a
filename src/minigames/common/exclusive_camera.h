// A camera that has the screen to itself while it is enabled: the cameras that
// draw before it rest, since its own clear would cover their picture anyway,
// and they wake again when it goes. A mini-game with a camera of its own puts
// this beside it, so the hidden grill stage's view costs nothing meanwhile.
#pragma once

#include <vector>

#include "platform/engine/engine.h"

namespace engine {
class Camera;
}

namespace ember::MiniGame {

// `camera` has the screen: every enabled camera drawing below its depth rests
// until it lets go (or is destroyed and another claim comes or goes).
void ClaimScreen(engine::Camera* camera);
void ReleaseScreen(engine::Camera* camera);

class ExclusiveCamera : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<engine::Camera> claimed_;  // this object's camera, while it has the screen
};

}  // namespace ember::MiniGame
