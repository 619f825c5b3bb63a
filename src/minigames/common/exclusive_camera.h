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

// Puts to rest every enabled camera but `keep` that draws below `depth`, and
// returns them for WakeCameras.
std::vector<engine::Ref<engine::Camera>> RestCamerasBelow(const engine::Camera* keep, float depth);
// Wakes the cameras RestCamerasBelow put to rest (those still there) and forgets them.
void WakeCameras(std::vector<engine::Ref<engine::Camera>>& resting);

class ExclusiveCamera : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<engine::Ref<engine::Camera>> resting_;  // the cameras this one put to rest
};

}  // namespace ember::MiniGame
