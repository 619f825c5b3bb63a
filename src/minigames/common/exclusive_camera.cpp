#include "minigames/common/exclusive_camera.h"

#include <algorithm>

#include "platform/engine/render/camera.h"

namespace ember::MiniGame {

namespace {

// The cameras that claim the screen, and the ones put to rest under them. The
// rest is worked out again whenever a claim comes or goes, so two mini-games
// handing over in one frame (the next one's camera awake before the last one's
// is gone) leave exactly the cameras below the remaining claim resting.
struct Arbiter {
  std::vector<engine::Ref<engine::Camera>> claims;
  std::vector<engine::Ref<engine::Camera>> rested;
};

Arbiter& TheArbiter() {
  static Arbiter arbiter;
  return arbiter;
}

const int kResetHook = engine::World::AddResetHook([] {
  TheArbiter().claims.clear();
  TheArbiter().rested.clear();
});

void Recompute() {
  Arbiter& a = TheArbiter();
  for (auto& camera : a.rested)
    if (camera) camera->SetEnabled(true);
  a.rested.clear();
  std::erase_if(a.claims, [](const engine::Ref<engine::Camera>& c) { return !c; });
  for (engine::Camera* other : engine::Camera::allCameras()) {
    if (!other->enabled()) continue;
    bool under = std::any_of(a.claims.begin(), a.claims.end(), [other](const auto& c) {
      return c.get() != other && c->depth > other->depth;
    });
    if (!under) continue;
    other->SetEnabled(false);
    a.rested.emplace_back(other);
  }
}

}  // namespace

void ClaimScreen(engine::Camera* camera) {
  if (!camera) return;
  TheArbiter().claims.emplace_back(camera);
  Recompute();
}

void ReleaseScreen(engine::Camera* camera) {
  std::erase_if(TheArbiter().claims,
                [camera](const engine::Ref<engine::Camera>& c) { return !c || c.get() == camera; });
  Recompute();
}

void ExclusiveCamera::OnEnable() {
  auto* mine = GetComponent<engine::Camera>();
  // Only a camera that clears the whole screen hides what was drawn before it.
  if (!mine || mine->clearFlags != engine::CameraClearFlags::SolidColor ||
      mine->rect != engine::Vector4(0, 0, 1, 1))
    return;
  claimed_ = mine;
  ClaimScreen(mine);
}

void ExclusiveCamera::OnDisable() {
  if (claimed_) ReleaseScreen(claimed_.get());
  ReleaseScreen(nullptr);  // also drops claims of cameras already gone
  claimed_ = nullptr;
}

}  // namespace ember::MiniGame
