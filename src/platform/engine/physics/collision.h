// What a collision callback receives about the contact that began.
#pragma once

#include <vector>

#include "platform/engine/math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
  Vector3 point{0, 0, 0};
  Vector3 normal{0, 1, 0};  // points from the other collider towards this one
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
  float separation = 0;  // negative while the two overlap
};

// Every pointer is valid for the duration of the callback only.
struct Collision {
  Collider* collider = nullptr;      // the other collider
  GameObject* gameObject = nullptr;  // the other collider's object
  Rigidbody* rigidbody = nullptr;    // the other collider's body; null when it is static
  Transform* transform = nullptr;    // the other body's transform, else the other collider's
  std::vector<ContactPoint> contacts;
  Vector3 relativeVelocity{0, 0, 0};  // the other's velocity minus this one's, before the impact

  int contactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint& GetContact(int index) const { return contacts.at(index); }
};

}  // namespace engine
