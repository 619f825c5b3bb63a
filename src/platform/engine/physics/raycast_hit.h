// What a ray cast reports. Filled by the physics world.
#pragma once

#include "platform/engine/math.h"
#include "platform/engine/render/camera.h"

namespace engine {

class Collider;
class GameObject;
class Transform;

struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point{0, 0, 0};
  Vector3 normal{0, 1, 0};
  float distance = 0;
  Vector2 textureCoord{0, 0};  // on mesh colliders: the interpolated uv at the point
  int triangleIndex = -1;      // on mesh colliders
  GameObject* gameObject() const;
  Transform* transform() const;
};

}  // namespace engine
