#include "minigames/common/mini_game_camera.h"

#include "platform/engine/render/camera.h"

namespace ember {

void MiniGameCamera::OnEnable() {
  auto* own = GetComponent<engine::Camera>();
  for (engine::Camera* cam : engine::Camera::allCameras()) {
    if (cam == own || !cam->enabled() || !cam->gameObject()->CompareTag("MainCamera")) continue;
    cam->SetEnabled(false);
    switchedOff_.emplace_back(cam);
  }
}

void MiniGameCamera::OnDisable() {
  for (auto& cam : switchedOff_)
    if (cam) cam->SetEnabled(true);
  switchedOff_.clear();
}

}  // namespace ember
