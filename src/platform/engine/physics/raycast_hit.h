// What a ray cast reports. Filled by the physics world.
#pragma once

#include "platform/engine/math.h"
#include "platform/engine/render/camera.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point{0, 0, 0};
  Vector3 normal{0, 1, 0};     // faces the ray's origin
  float distance = 0;          // from the ray's origin to `point`
  Vector2 textureCoord{0, 0};  // on mesh colliders: the interpolated uv at the point
  int triangleIndex = -1;      // on mesh colliders: the triangle, counted over all submeshes
  Vector3 barycentricCoordinate{0, 0, 0};  // on mesh colliders: weights of the triangle's corners
  // The collider's own object.
  GameObject* gameObject() const;
  // The body's transform when the collider belongs to one, else the collider's.
  Transform* transform() const;
  Rigidbody* rigidbody() const;
};

}  // namespace engine
