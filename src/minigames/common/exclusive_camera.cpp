#include "minigames/common/exclusive_camera.h"

#include "platform/engine/render/camera.h"

namespace ember::MiniGame {

void ExclusiveCamera::OnEnable() {
  auto* mine = GetComponent<engine::Camera>();
  // Only a camera that clears the whole screen hides what was drawn before it.
  if (!mine || mine->clearFlags != engine::CameraClearFlags::SolidColor ||
      mine->rect != engine::Vector4(0, 0, 1, 1))
    return;
  for (engine::Camera* other : world().FindObjectsOfType<engine::Camera>()) {
    if (other == mine || !other->enabled() || other->depth >= mine->depth) continue;
    other->SetEnabled(false);
    resting_.emplace_back(other);
  }
}

void ExclusiveCamera::OnDisable() {
  for (auto& camera : resting_)
    if (camera) camera->SetEnabled(true);
  resting_.clear();
}

}  // namespace ember::MiniGame
