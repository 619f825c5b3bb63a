// Physics for game code: gravity, ray casts and overlap queries on the current
// world, plus every physics component in one include.
//
//   Ray ray = Camera::main()->ScreenPointToRay(Input::mousePosition());
//   RaycastHit hit;
//   if (Physics::Raycast(ray, hit)) hit.collider->gameObject() ...
//
// How it behaves:
// - The world steps 0.02 s of game time at a time (none at time scale 0) and
//   copies every transform in first; queries between steps see the poses the
//   frame started with, so a collider moved in Update is hit where it was until
//   the next frame, unless SyncTransforms() (or autoSyncTransforms) is used.
// - Queries hit triggers unless told otherwise; layer 2 is left out by default.
// - Contacts go to every component of both objects (and of the body's object
//   for a collider on a child of a body) after the step: OnTriggerEnter/Stay/
//   Exit when one side has a Rigidbody (kinematic counts), OnCollisionEnter
//   when one side is a dynamic body. A collider that is disabled or destroyed
//   while touching a trigger sends OnTriggerExit to both sides there and then.
// - Friction and bounciness combine per contact by the materials' modes
//   (Average unless set); contacts use the combined static friction.
#pragma once

#include <limits>
#include <vector>

#include "platform/engine/physics/collider.h"
#include "platform/engine/physics/collision.h"
#include "platform/engine/physics/mesh_collider.h"
#include "platform/engine/physics/physic_material.h"
#include "platform/engine/physics/physics_world.h"
#include "platform/engine/physics/primitive_colliders.h"
#include "platform/engine/physics/raycast_hit.h"
#include "platform/engine/physics/rigidbody.h"

namespace engine::Physics {

inline constexpr int IgnoreRaycastLayer = 1 << 2;  // layer 2 is skipped by default
inline constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
inline constexpr int AllLayers = ~0;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

inline PhysicsWorld& Current() {
  return World::Current().GetSystem<PhysicsWorld>();
}

inline Vector3 gravity() {
  return Current().gravity();
}
inline void SetGravity(const Vector3& gravity) {
  Current().SetGravity(gravity);
}
// Queries hit triggers unless this is false or the query says Ignore.
inline bool queriesHitTriggers() {
  return Current().queriesHitTriggers;
}
inline void SetQueriesHitTriggers(bool hit) {
  Current().queriesHitTriggers = hit;
}
inline bool autoSyncTransforms() {
  return Current().autoSyncTransforms;
}
inline void SetAutoSyncTransforms(bool sync) {
  Current().autoSyncTransforms = sync;
}
inline void SyncTransforms() {
  Current().SyncTransforms();
}

// The nearest hit along the ray within maxDistance; layer bit n matches layer n.
inline bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                    int layerMask = DefaultRaycastLayers,
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
  return Current().Raycast(ray, hit, maxDistance, layerMask, triggers);
}
inline bool Raycast(const Ray& ray, float maxDistance = Infinity,
                    int layerMask = DefaultRaycastLayers,
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
  RaycastHit hit;
  return Current().Raycast(ray, hit, maxDistance, layerMask, triggers);
}
inline bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                    float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
  return Current().Raycast(Ray{origin, Vec3::Normalized(direction)}, hit, maxDistance, layerMask,
                           triggers);
}
// Every collider along the ray, nearest first, each once.
inline std::vector<RaycastHit> RaycastAll(
    const Ray& ray, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
  return Current().RaycastAll(ray, maxDistance, layerMask, triggers);
}
// Colliders touching or inside the sphere.
inline std::vector<Collider*> OverlapSphere(
    const Vector3& center, float radius, int layerMask = AllLayers,
    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
  return Current().OverlapSphere(center, radius, layerMask, triggers);
}

}  // namespace engine::Physics
