#include "minigames/common/exclusive_camera.h"

#include "platform/engine/render/camera.h"

namespace ember::MiniGame {

std::vector<engine::Ref<engine::Camera>> RestCamerasBelow(const engine::Camera* keep, float depth) {
  std::vector<engine::Ref<engine::Camera>> resting;
  for (engine::Camera* other : engine::Camera::allCameras()) {
    if (other == keep || !other->enabled() || other->depth >= depth) continue;
    other->SetEnabled(false);
    resting.emplace_back(other);
  }
  return resting;
}

void WakeCameras(std::vector<engine::Ref<engine::Camera>>& resting) {
  for (auto& camera : resting)
    if (camera) camera->SetEnabled(true);
  resting.clear();
}

void ExclusiveCamera::OnEnable() {
  auto* mine = GetComponent<engine::Camera>();
  // Only a camera that clears the whole screen hides what was drawn before it.
  if (!mine || mine->clearFlags != engine::CameraClearFlags::SolidColor ||
      mine->rect != engine::Vector4(0, 0, 1, 1))
    return;
  resting_ = RestCamerasBelow(mine, mine->depth);
}

void ExclusiveCamera::OnDisable() {
  WakeCameras(resting_);
}

}  // namespace ember::MiniGame
