/*
 * Reuses the last camera found only while it lives, is active, keeps its MainCamera tag and
 * belongs to the current world; otherwise the main camera is looked up again.
 */
#include "grill/stage_camera.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace ember {

namespace {
engine::Ref<engine::Camera> cached;
engine::World* cachedWorld = nullptr;
}  // namespace

engine::Camera* StageCamera() {
  engine::World* world = engine::World::CurrentOrNull();
  engine::Camera* cam = cached.get();
  if (cam && world == cachedWorld && cam->isActiveAndEnabled() &&
      cam->gameObject()->CompareTag("MainCamera"))
    return cam;
  cam = engine::Camera::main();
  cached = cam;
  cachedWorld = world;
  return cam;
}

}  // namespace ember
