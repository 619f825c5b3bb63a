/*
 * Casts one ray through each cell centre of a screen grid and keeps the hits for reuse. Look
 * gathers camera, grid and physics state into a key, and only a changed key or the first call
 * reaches the ray loop. The returned reference is to the shared list, which the next recast
 * overwrites.
 */
#include "autoplay/screen_rays.h"

#include "platform/engine/engine.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/physics/physics_world.h"
#include "platform/engine/render/camera.h"

namespace autoplay {

using engine::Vector2;

const std::vector<ScreenRayGrid::Probe>& ScreenRayGrid::Look(engine::Camera& camera, Vector2 lo,
                                                             Vector2 hi, int columns) {
  engine::PhysicsWorld& physics = engine::Physics::Current();
  Key key;
  key.viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
  key.pixelRect = camera.pixelRect();
  key.lo = lo;
  key.hi = hi;
  key.columns = columns;
  key.physics = physics.queryGeneration();
  key.triggers = physics.queriesHitTriggers;
  if (key == key_ && casts_ > 0) return probes_;
  key_ = key;
  ++casts_;
  probes_.clear();
  // The width sets the cell size for both axes: 100 pixels in 10 columns give points at 5, 15, up
  // to 95.
  float step = (hi.x - lo.x) / columns;
  for (float y = lo.y + step / 2; y < hi.y; y += step)
    for (float x = lo.x + step / 2; x < hi.x; x += step) {
      Probe probe{Vector2(x, y), {}, Vector2(0)};
      engine::RaycastHit hit;
      if (engine::Physics::Raycast(camera.ScreenPointToRay(engine::Vector3(x, y, 0)), hit)) {
        probe.first = hit.collider;
        probe.textureCoord = hit.textureCoord;
      }
      probes_.push_back(probe);
    }
  return probes_;
}

}  // namespace autoplay
