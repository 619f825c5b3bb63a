// Internal to the physics folder: Bullet conversions and the state each
// collider and body keeps in the Bullet world. Game code never includes this.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/physics/mesh_collider.h"
#include "platform/engine/physics/pose_chain_key.h"
#include "platform/engine/physics/rigidbody.h"

namespace engine {
namespace detail {

inline btVector3 ToBt(const Vector3& v) {
  return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quaternion& q) {
  return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
  return Quaternion(q.w(), q.x(), q.y(), q.z());
}
inline btTransform MakeTransform(const Vector3& p, const Quaternion& q) {
  return btTransform(ToBt(q), ToBt(p));
}

// What a Bullet object's user index says its user pointer is.
enum ObjectKind : int { kColliderObject = 1, kBodyObject = 2 };

// Broadphase groups. Triggers and bodies without solid colliders pair with
// nothing: trigger contacts are found by the contact tracker's own tests.
constexpr int kGroupDynamic = 1;
constexpr int kGroupStatic = 2;  // static colliders and kinematic bodies
constexpr int kGroupQuiet = 4;   // triggers, bodies with nothing solid

// Contacts closer than this count as touching.
constexpr float kContactOffset = 0.01f;

// The world pose (origin at the shape's centre) and the absolute scale of a collider.
struct ColliderPose {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;
};

struct ColliderState {
  PhysicsWorld* world = nullptr;  // set while the collider is enabled
  Rigidbody* body = nullptr;      // the body this collider is part of
  std::unique_ptr<btCollisionShape> shape;
  Vector3 shapeScale{0, 0, 0};  // the scale `shape` was built at
  bool shapeForDynamic = false;
  bool shapeDirty = true;
  // Its own Bullet object: a static solid collider, or any trigger.
  std::unique_ptr<btCollisionObject> object;
  Vector3 posedAt{0, 0, 0};  // the world pose last given to `object`
  Quaternion posedRot{1, 0, 0, 0};
  int childIndex = -1;        // in the body's compound, for a solid collider on a body
  Vector3 childPos{0, 0, 0};  // pose relative to the body's object, as last built
  Quaternion childRot{1, 0, 0, 0};
  // PoseOf's last answer, kept while the transform chain and the centre are unchanged.
  PoseChainKey chain;
  uint64_t poseEpoch = 0;
  Vector3 poseCenter{0, 0, 0};
  ColliderPose pose{};
  // The nearest body above, kept while the chain's objects are unchanged and
  // no body above joined or left (which marks it stale).
  uint64_t nearestEpoch = 0;
  bool nearestStale = true;
  Rigidbody* nearest = nullptr;
  uint64_t watchSeen = 0;  // the chain's stamp when SyncPoses last looked (0: never)
};

struct BodyState {
  PhysicsWorld* world = nullptr;  // set while the body is enabled
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btSphereShape> placeholder;    // the shape while nothing solid is attached
  std::vector<Collider*> members;                // every attached collider
  std::vector<Collider*> solids;                 // the members in `compound`, by child index
  btTransform com = btTransform::getIdentity();  // centre of mass in the object's frame
  Vector3 writtenPos{0, 0, 0};                   // the transform's pose after the last write-back
  Quaternion writtenRot{1, 0, 0, 0};
  bool dirty = true;
  bool inWorld = false;
  bool builtKinematic = false;  // how the body was last built
  bool hasMoveTarget = false;   // MovePosition/MoveRotation wait for the next step
  Vector3 movePos{0, 0, 0};
  Quaternion moveRot{1, 0, 0, 0};
  Vector3 preStepVelocity{0, 0, 0};
  // The object's world position and rotation, kept while its transform chain is unchanged.
  PoseChainKey chain;
  uint64_t poseEpoch = 0;
  Vector3 position{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
  // A kinematic body: the pose epoch its Bullet pose was last set from (0: none).
  uint64_t kinematicEpoch = 0;
  bool childSolids = false;  // some solid collider sits on another object than the body's
  // A dynamic body: where it was when its rest count last began, how far it
  // has turned since, and the mean spin it may keep while resting (rad/s).
  btVector3 restPos{0, 0, 0};
  float restTurn = 0;
  float restSpin = 0;
  uint64_t watchSeen = 0;  // the chain's stamp when SyncPoses last looked (0: never)
};

// A mesh's triangles as the shapes use them; all submeshes in one list, so a
// triangle index counts over every submesh.
struct MeshShapeData {
  uint64_t version = 0;
  const Mesh* source = nullptr;
  std::vector<Vector3> positions;
  std::vector<Vector2> uv;  // empty when the mesh has none
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> array;
  std::unique_ptr<btBvhTriangleMeshShape> bvh;  // built on first need
  std::vector<btVector3> hull;                  // built on first need
  size_t triangleCount() const { return indices.size() / 3; }
  btBvhTriangleMeshShape* Bvh();
  const std::vector<btVector3>& Hull();
};

}  // namespace detail

// Reaches the private state of colliders and bodies from the physics files.
struct PhysicsAccess {
  static detail::ColliderState& State(const Collider* c) { return *c->state_; }
  static detail::BodyState& State(const Rigidbody* b) { return *b->state_; }
  static std::unique_ptr<btCollisionShape> CreateShape(Collider* c, const Vector3& scale,
                                                       bool dynamic) {
    return c->CreateShape(scale, dynamic);
  }
  static Vector3 ShapeCenter(const Collider* c) { return c->shapeCenter(); }
  static bool SourceChanged(const Collider* c) { return c->SourceChanged(); }
  static Vector3& StoredVelocity(Rigidbody* b) { return b->velocity_; }
  static Vector3& StoredAngularVelocity(Rigidbody* b) { return b->angularVelocity_; }
};

namespace detail {

// The collider a Bullet object (and, for a body, a compound child) stands for.
inline Collider* ColliderOf(const btCollisionObject* object, int childIndex) {
  if (!object) return nullptr;
  if (object->getUserIndex() == kColliderObject)
    return static_cast<Collider*>(object->getUserPointer());
  if (object->getUserIndex() != kBodyObject) return nullptr;
  auto& state = PhysicsAccess::State(static_cast<Rigidbody*>(object->getUserPointer()));
  if (state.solids.empty()) return nullptr;
  if (state.solids.size() == 1) return state.solids.front();  // possibly not in a compound
  if (childIndex >= 0 && childIndex < static_cast<int>(state.solids.size()))
    return state.solids[childIndex];
  return state.solids.front();
}

// The collider behind a shape wrapper in a narrow-phase callback: the nearest
// shape up the chain that carries one, else the object's own.
inline Collider* ColliderOf(const btCollisionObjectWrapper* wrap) {
  for (const btCollisionObjectWrapper* w = wrap; w; w = w->m_parent)
    if (w->m_shape && w->m_shape->getUserPointer())
      return static_cast<Collider*>(w->m_shape->getUserPointer());
  return wrap ? ColliderOf(wrap->m_collisionObject, -1) : nullptr;
}

ColliderPose PoseOf(const Collider* c);
// The same when the collider's chain was checked since its transforms last changed.
ColliderPose PoseOfChecked(const Collider* c);

// Bounds of a shape at a pose.
inline Bounds AabbOf(const btCollisionShape* shape, const btTransform& t) {
  btVector3 lo, hi;
  shape->getAabb(t, lo, hi);
  return {FromBt((lo + hi) * 0.5f), FromBt((hi - lo) * 0.5f)};
}

}  // namespace detail
}  // namespace engine
