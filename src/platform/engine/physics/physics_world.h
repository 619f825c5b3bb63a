// The physics of one engine world: a Bullet dynamics world stepped at a fixed
// 0.02 s of game time, the colliders and bodies in it, and the contact events
// delivered after each step. Created on first use with world.GetSystem<PhysicsWorld>().
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/physics/raycast_hit.h"
#include "platform/engine/world.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;

namespace engine {

class Collider;
class ContactTracker;
class Rigidbody;

// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

class PhysicsWorld : public System {
 public:
  static constexpr SystemPhase kPhase = SystemPhase::Physics;
  static constexpr float kFixedStep = 0.02f;  // game seconds per simulation step
  static constexpr int kMaxSubSteps = 10;     // steps per frame at most; the rest is dropped
  // How far a body may drift over the rest time and still fall asleep, and
  // the kinetic energy per unit of mass (m²/s²) of the spin it may keep.
  static constexpr float kRestDrift = 0.01f;
  static constexpr float kRestTime = 0.4f;  // seconds
  static constexpr float kSleepEnergy = 0.005f;

  PhysicsWorld();
  ~PhysicsWorld() override;

  void Tick(World& world) override;
  // One simulation step of kFixedStep with its contact events, whatever the clock says.
  void StepOnce();

  const Vector3& gravity() const { return gravity_; }
  void SetGravity(const Vector3& gravity);  // wakes every body
  bool queriesHitTriggers = true;           // queries see triggers unless told otherwise
  bool autoSyncTransforms = false;          // queries copy every transform in first
  int stepCount() const { return stepCount_; }

  // Copies every collider's transform into the simulation now (it also happens
  // before each step). Queries otherwise see the poses of the last step.
  void SyncTransforms();
  // Moves on whenever what a query would find may have changed: a collider or
  // body came, went, moved, changed its shape, or an object its layer. Asked
  // the way a query asks (poses synced as a query syncs them), so two queries
  // with the same generation in between see the same world.
  uint64_t queryGeneration();

  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
               QueryTriggerInteraction triggers);
  // Sorted by distance; one hit per collider (its nearest).
  std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                     QueryTriggerInteraction triggers);
  std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask,
                                       QueryTriggerInteraction triggers);

  // --- used by colliders and bodies ---
  void AddCollider(Collider* collider);
  void RemoveCollider(Collider* collider);
  void ColliderChanged(Collider* collider);  // its shape or trigger flag changed
  void MaterialChanged(Collider* collider);  // contacts already touching take the new values
  void AddBody(Rigidbody* body);
  void RemoveBody(Rigidbody* body);
  void BodyChanged(Rigidbody* body);  // kinematic flag, mass or constraints changed
  // Builds whatever is pending so the body can be used at once.
  void Flush();
  void WakeAround(const btCollisionObject* object, float margin = 0.05f);
  btDiscreteDynamicsWorld& bullet() { return *world_; }
  const std::vector<Collider*>& colliders() const { return colliders_; }
  const std::vector<Rigidbody*>& bodies() const { return bodies_; }
  // A body was given a MovePosition or MoveRotation target for the next step.
  void MoveRequested() { moveRequested_ = true; }

 private:
  friend class ContactTracker;
  void FixedStep();
  void KeepAwakeWhileMoving();
  void Attach(Collider* c, Rigidbody* body);
  void QueueBody(Rigidbody* b);  // marks it for rebuilding at the next Flush
  void BuildCollider(Collider* c);
  void DropColliderObject(Collider* c);
  void BuildBody(Rigidbody* body);
  void ApplyBodyFlags(Rigidbody* body);
  void SyncPoses();
  void SyncCollider(Collider* c);  // re-parented, rescaled or reshaped: mark it for Flush
  void PoseCollider(Collider* c);  // its own Bullet object follows its transform
  void PoseBody(Rigidbody* b);     // the Bullet body follows its transform
  void RebuildWatch();
  Rigidbody* NearestBodyOf(const Collider* c);  // remembered per collider
  // A body joined or left on `go`: the colliders from there down look again.
  void BodiesChangedAbove(GameObject* go);
  void WriteBack();
  bool UsesTriggers(QueryTriggerInteraction q) const {
    return q == QueryTriggerInteraction::UseGlobal ? queriesHitTriggers
                                                   : q == QueryTriggerInteraction::Collide;
  }

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<ContactTracker> contacts_;

  Vector3 gravity_{0, -9.81f, 0};
  double accumulator_ = 0;
  int stepCount_ = 0;
  bool dirty_ = false;     // something waits in Flush
  int dynamicBodies_ = 0;  // bodies in the world built dynamic, the only ones that sleep
  // What Flush has to look at (see there).
  std::vector<Collider*> attachQueue_;
  std::vector<Collider*> shapeQueue_;
  std::vector<Rigidbody*> bodyQueue_;
  std::vector<Collider*> colliders_;  // enabled colliders, in the order they were enabled
  std::vector<Collider*> triggers_;   // those that are triggers with objects of their own (Flush)
  std::vector<Rigidbody*> bodies_;    // enabled bodies

  // What SyncPoses looks at each frame, in flat lists so that a frame in
  // which most of the world stands still reads little more than one stamp
  // per collider and body: the largest stamp on the transform's chain when
  // it was last synced. Rebuilt when colliders or bodies come or go.
  struct Watch {
    const Transform* transform;
    uint64_t seen;  // the chain's stamp when last synced (0: never)
    void* item;     // the Collider or Rigidbody
    bool always;    // looked at every frame (a mesh that may change, solids on children)
  };
  std::vector<Watch> colliderWatch_;
  std::vector<Watch> bodyWatch_;
  std::vector<size_t> polled_;      // the entries of colliderWatch_ that are `always`
  std::vector<Collider*> changed_;  // scratch: colliders whose chains moved this frame
  uint64_t syncedStamp_ = 0;        // the last stamp handed out when SyncPoses last ran
  bool watchStale_ = true;
  bool moveRequested_ = false;
  uint64_t generation_ = 1;  // see queryGeneration
  uint64_t seenLayerEpoch_ = 0;
};

}  // namespace engine
