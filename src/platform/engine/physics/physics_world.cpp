#include "platform/engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/physics/contact_tracker.h"
#include "platform/engine/physics/physics_internal.h"

namespace engine {

using namespace detail;

namespace {

// Unity-style material combination: Bullet would multiply the two frictions
// (0.6 × 0.6 lets a box slide on a gentle slope), so every contact point takes
// the combined static friction and bounciness of the two colliders as it is made.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                      const btCollisionObjectWrapper* w1, int, int) {
  Collider* a = ColliderOf(w0);
  Collider* b = ColliderOf(w1);
  if (!a || !b) return false;
  const PhysicMaterial& ma = a->material();
  const PhysicMaterial& mb = b->material();
  cp.m_combinedFriction =
      CombinePhysic(ma.staticFriction, ma.frictionCombine, mb.staticFriction, mb.frictionCombine);
  cp.m_combinedRestitution =
      CombinePhysic(ma.bounciness, ma.bounceCombine, mb.bounciness, mb.bounceCombine);
  return true;
}

// Continuous collision by clamping alone: a fast body's step is cut short
// where its swept sphere first touches something, which is what keeps small
// fast bodies out of thin boards. Bullet would also sweep every such body a
// second time each step to add speculative contacts; that doubles the cost
// of a shower of granules and stops nothing the clamp lets through.
class ClampingWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  void createPredictiveContacts(btScalar) override {}
};

struct WakeCallback : btBroadphaseAabbCallback {
  bool process(const btBroadphaseProxy* proxy) override {
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (auto* rb = btRigidBody::upcast(object); rb && !rb->isStaticOrKinematicObject())
      rb->activate(true);
    return true;
  }
};

template <typename T>
void Erase(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// Bullet reserves pools for 4096 contact manifolds and 4096 collision
// algorithms up front (4.4 MB); a scene here touches a few hundred at most,
// and past the pool Bullet takes what it needs from the heap.
btDefaultCollisionConstructionInfo SmallPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 512;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
  return info;
}

}  // namespace

PhysicsWorld::PhysicsWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>(SmallPools())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<ClampingWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                             config_.get())),
      contacts_(std::make_unique<ContactTracker>()) {
  world_->setGravity(ToBt(gravity_));
  // Only moving objects need new bounds each step; whatever this class moves
  // by hand (static colliders, kinematic bodies, teleports) has its bounds
  // updated where it is moved.
  world_->setForceUpdateAllAabbs(false);
  gContactAddedCallback = CombineMaterials;
  // A body that stays put for this long falls asleep (see KeepAwakeWhileMoving),
  // as quickly as in the engines this game's code is written for; Bullet's
  // own default is 2 s.
  gDeactivationTime = kRestTime;
}

PhysicsWorld::~PhysicsWorld() {
  // Components leave when they are disabled, which happens before the systems
  // go; whatever is still here is taken out of Bullet before Bullet goes.
  for (Collider* c : colliders_) {
    auto& s = PhysicsAccess::State(c);
    if (s.object) world_->removeCollisionObject(s.object.get());
    s.object.reset();
    s.world = nullptr;
    s.body = nullptr;
  }
  for (Rigidbody* b : bodies_) {
    auto& s = PhysicsAccess::State(b);
    if (s.body && s.inWorld) world_->removeRigidBody(s.body.get());
    s.body.reset();
    s.compound.reset();
    s.world = nullptr;
  }
  for (Collider* c : colliders_) PhysicsAccess::State(c).shape.reset();
  contacts_.reset();
  world_.reset();
}

// --- frames ---

void PhysicsWorld::Tick(World& world) {
  accumulator_ += world.time().deltaTime;
  int steps = 0;
  while (accumulator_ + 1e-6 >= kFixedStep) {
    if (steps == kMaxSubSteps) {
      accumulator_ = 0;  // too far behind: let the lost time go
      break;
    }
    accumulator_ -= kFixedStep;
    FixedStep();
    ++steps;
  }
  // Queries in this frame see where things were put last frame, step or not.
  if (steps == 0) SyncPoses();
}

void PhysicsWorld::StepOnce() {
  FixedStep();
}

void PhysicsWorld::FixedStep() {
  SyncPoses();
  const float dt = kFixedStep;
  for (Rigidbody* b : bodies_) {
    auto& s = PhysicsAccess::State(b);
    if (!s.body || !s.inWorld || b->isKinematic()) continue;
    btRigidBody& r = *s.body;
    if (r.isActive()) {
      // Drag as a game engine means it: v / (1 + drag * dt), any drag allowed.
      if (b->drag() > 0) r.setLinearVelocity(r.getLinearVelocity() / (1 + b->drag() * dt));
      if (b->angularDrag() > 0)
        r.setAngularVelocity(r.getAngularVelocity() / (1 + b->angularDrag() * dt));
    }
    s.preStepVelocity = FromBt(r.getLinearVelocity());
  }
  world_->stepSimulation(dt, 0, dt);
  ++stepCount_;
  KeepAwakeWhileMoving();
  WriteBack();
  contacts_->AfterStep(*this);
}

// A body rests once, for kRestTime, it has drifted no more
// than kRestDrift from where it was and turned no faster on average than
// kSleepEnergy allows it to spin. Bullet's own rule (speed and spin each under
// a limit at every step) keeps a small granule that jitters on a pile awake
// for good, and its island with it: the solver's corrections push its speed
// or spin over the limit every few steps although it goes nowhere. Bullet's
// limits are set so that its counter always runs; this restarts the counter,
// from where the body is now, whenever it moved.
void PhysicsWorld::KeepAwakeWhileMoving() {
  for (Rigidbody* b : bodies_) {
    auto& s = PhysicsAccess::State(b);
    if (!s.body || !s.inWorld || b->isKinematic()) continue;
    btRigidBody& r = *s.body;
    if (!r.isActive()) continue;
    const btVector3& at = r.getWorldTransform().getOrigin();
    const float resting = r.getDeactivationTime();
    if (resting > kFixedStep) {
      s.restTurn += r.getAngularVelocity().length() * kFixedStep;
      if ((at - s.restPos).length2() <= kRestDrift * kRestDrift &&
          s.restTurn <= s.restSpin * resting)
        continue;
      r.setDeactivationTime(0);
    }
    s.restPos = at;
    s.restTurn = 0;
  }
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
  gravity_ = gravity;
  world_->setGravity(ToBt(gravity));
  // Bullet hands gravity only to awake bodies; every body is woken and given it.
  for (Rigidbody* b : bodies_) {
    auto& s = PhysicsAccess::State(b);
    if (!s.body || b->isKinematic()) continue;
    s.body->setGravity(b->useGravity() ? ToBt(gravity) : btVector3(0, 0, 0));
    s.body->activate(true);
  }
}

void PhysicsWorld::SyncTransforms() {
  SyncPoses();
}

uint64_t PhysicsWorld::queryGeneration() {
  if (autoSyncTransforms)
    SyncPoses();
  else
    Flush();
  // Layers filter what a query sees; an object that changed its layer counts
  // as a change of the world.
  if (GameObject::layerEpoch() != seenLayerEpoch_) {
    seenLayerEpoch_ = GameObject::layerEpoch();
    ++generation_;
  }
  return generation_;
}

// --- registration ---

void PhysicsWorld::AddCollider(Collider* c) {
  auto& s = PhysicsAccess::State(c);
  if (s.world) return;
  s.world = this;
  s.body = nullptr;
  s.shapeDirty = true;
  colliders_.push_back(c);
  attachQueue_.push_back(c);
  shapeQueue_.push_back(c);
  dirty_ = watchStale_ = true;
}

void PhysicsWorld::RemoveCollider(Collider* c) {
  auto& s = PhysicsAccess::State(c);
  if (s.world != this) return;
  // Exits first, while both colliders are whole.
  contacts_->RemoveCollider(c);
  if (Rigidbody* body = s.body) {
    auto& bs = PhysicsAccess::State(body);
    Erase(bs.members, c);
    s.body = nullptr;
    if (bs.body && bs.inWorld) WakeAround(bs.body.get());
    BuildBody(body);  // the compound lets go of this collider's shape
  }
  DropColliderObject(c);
  s.shape.reset();
  s.childIndex = -1;
  s.world = nullptr;
  Erase(colliders_, c);
  Erase(triggers_, c);
  Erase(attachQueue_, c);
  Erase(shapeQueue_, c);
  watchStale_ = true;
}

void PhysicsWorld::ColliderChanged(Collider* c) {
  PhysicsAccess::State(c).shapeDirty = true;
  shapeQueue_.push_back(c);
  dirty_ = true;
}

void PhysicsWorld::MaterialChanged(Collider* c) {
  auto& s = PhysicsAccess::State(c);
  const btCollisionObject* own = s.object.get();
  const btCollisionObject* body = s.body ? PhysicsAccess::State(s.body).body.get() : nullptr;
  for (int i = 0; i < dispatcher_->getNumManifolds(); ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    if (!own && !body) break;
    if (o0 != own && o1 != own && o0 != body && o1 != body) continue;
    for (int k = 0; k < m->getNumContacts(); ++k) {
      btManifoldPoint& p = m->getContactPoint(k);
      Collider* a = ColliderOf(o0, p.m_index0);
      Collider* b = ColliderOf(o1, p.m_index1);
      if (!a || !b || (a != c && b != c)) continue;
      const PhysicMaterial& ma = a->material();
      const PhysicMaterial& mb = b->material();
      p.m_combinedFriction = CombinePhysic(ma.staticFriction, ma.frictionCombine, mb.staticFriction,
                                           mb.frictionCombine);
      p.m_combinedRestitution =
          CombinePhysic(ma.bounciness, ma.bounceCombine, mb.bounciness, mb.bounceCombine);
      // What rests on a surface that turned slippery must notice.
      for (const btCollisionObject* o : {o0, o1})
        if (auto* rb = const_cast<btRigidBody*>(btRigidBody::upcast(o));
            rb && !rb->isStaticOrKinematicObject())
          rb->activate(true);
    }
  }
}

void PhysicsWorld::AddBody(Rigidbody* b) {
  auto& s = PhysicsAccess::State(b);
  if (s.world) return;
  s.world = this;
  s.dirty = true;
  bodies_.push_back(b);
  bodyQueue_.push_back(b);
  BodiesChangedAbove(b->gameObject());
  dirty_ = watchStale_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody* b) {
  auto& s = PhysicsAccess::State(b);
  if (s.world != this) return;
  if (s.body) {
    if (!b->isKinematic()) {
      PhysicsAccess::StoredVelocity(b) = FromBt(s.body->getLinearVelocity());
      PhysicsAccess::StoredAngularVelocity(b) = FromBt(s.body->getAngularVelocity());
    }
    if (s.inWorld) {
      WakeAround(s.body.get());
      world_->removeRigidBody(s.body.get());
      ++generation_;
    }
  }
  if (s.body && !s.builtKinematic) --dynamicBodies_;
  s.inWorld = false;
  // Its colliders stay; they join a body further up or become static at the next flush.
  for (Collider* c : s.members) {
    auto& cs = PhysicsAccess::State(c);
    cs.nearestStale = true;
    cs.body = nullptr;
    cs.childIndex = -1;
    cs.shapeDirty = true;
    shapeQueue_.push_back(c);
  }
  s.members.clear();
  s.solids.clear();
  s.body.reset();
  s.compound.reset();
  s.placeholder.reset();
  s.hasMoveTarget = false;
  s.world = nullptr;
  Erase(bodies_, b);
  Erase(bodyQueue_, b);
  BodiesChangedAbove(b->gameObject());
  dirty_ = watchStale_ = true;
}

void PhysicsWorld::BodyChanged(Rigidbody* b) {
  PhysicsAccess::State(b).dirty = true;
  bodyQueue_.push_back(b);
  dirty_ = true;
}

// --- building ---

void PhysicsWorld::Flush() {
  if (!dirty_) return;
  dirty_ = false;
  // Only what was queued can have changed: colliders that may belong to
  // another body now, colliders whose shapes or objects must be made again,
  // and bodies to rebuild. Lists may hold an item twice; the second visit
  // finds nothing left to do.
  for (size_t i = 0; i < attachQueue_.size(); ++i)
    Attach(attachQueue_[i], NearestBodyOf(attachQueue_[i]));
  attachQueue_.clear();
  const bool reshaped = !shapeQueue_.empty();
  for (size_t i = 0; i < shapeQueue_.size(); ++i) {
    Collider* c = shapeQueue_[i];
    auto& s = PhysicsAccess::State(c);
    if (s.body && s.shapeDirty) QueueBody(s.body);
    bool own = !s.body || c->isTrigger();
    if (own && (s.shapeDirty || (!s.object && s.shape))) BuildCollider(c);
    if (!own && s.object) DropColliderObject(c);
  }
  shapeQueue_.clear();
  for (size_t i = 0; i < bodyQueue_.size(); ++i)
    if (PhysicsAccess::State(bodyQueue_[i]).dirty) BuildBody(bodyQueue_[i]);
  bodyQueue_.clear();
  if (!reshaped) return;
  triggers_.clear();
  for (Collider* c : colliders_)
    if (c->isTrigger() && PhysicsAccess::State(c).object) triggers_.push_back(c);
}

void PhysicsWorld::QueueBody(Rigidbody* b) {
  PhysicsAccess::State(b).dirty = true;
  bodyQueue_.push_back(b);
}

void PhysicsWorld::Attach(Collider* c, Rigidbody* body) {
  auto& s = PhysicsAccess::State(c);
  if (body == s.body) return;
  if (s.body) {
    Erase(PhysicsAccess::State(s.body).members, c);
    QueueBody(s.body);
  }
  s.body = body;
  s.childIndex = -1;
  s.shapeDirty = true;
  shapeQueue_.push_back(c);
  if (body) {
    PhysicsAccess::State(body).members.push_back(c);
    QueueBody(body);
  }
}

void PhysicsWorld::DropColliderObject(Collider* c) {
  auto& s = PhysicsAccess::State(c);
  if (!s.object) return;
  // A static collider that goes may have held something up.
  if (s.object->hasContactResponse()) WakeAround(s.object.get());
  world_->removeCollisionObject(s.object.get());
  ++generation_;
  s.object.reset();
}

void PhysicsWorld::BuildCollider(Collider* c) {
  auto& s = PhysicsAccess::State(c);
  DropColliderObject(c);
  s.shapeDirty = false;
  ColliderPose pose = PoseOf(c);
  s.shape.reset();
  s.shape = PhysicsAccess::CreateShape(c, pose.scale, false);
  s.shapeScale = pose.scale;
  s.shapeForDynamic = false;
  if (!s.shape) return;
  s.shape->setUserPointer(c);
  const bool trigger = c->isTrigger();
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(s.shape.get());
  object->setWorldTransform(MakeTransform(pose.position, pose.rotation));
  object->setUserPointer(c);
  object->setUserIndex(kColliderObject);
  int flags = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object->setCollisionFlags(flags);
  world_->addCollisionObject(object.get(), trigger ? kGroupQuiet : kGroupStatic,
                             trigger ? 0 : kGroupDynamic);
  ++generation_;
  s.posedAt = pose.position;
  s.posedRot = pose.rotation;
  s.object = std::move(object);
  if (!trigger) WakeAround(s.object.get());
}

void PhysicsWorld::BuildBody(Rigidbody* b) {
  auto& s = PhysicsAccess::State(b);
  s.dirty = false;
  s.kinematicEpoch = 0;
  if (s.body && s.inWorld) {
    world_->removeRigidBody(s.body.get());
    ++generation_;
    s.inWorld = false;
  }
  const bool dynamic = !b->isKinematic();
  const Transform& t = b->transform();
  const Vector3 pos = t.position();
  const Quaternion rot = t.rotation();
  const Quaternion inv = glm::inverse(rot);

  // The solid colliders, each at its pose relative to the body's object.
  s.solids.clear();
  std::vector<btTransform> locals;
  for (Collider* c : s.members) {
    auto& cs = PhysicsAccess::State(c);
    cs.childIndex = -1;
    if (c->isTrigger()) continue;
    ColliderPose pose = PoseOf(c);
    if (cs.object) DropColliderObject(c);
    if (cs.shapeDirty || !cs.shape || cs.shapeScale != pose.scale ||
        cs.shapeForDynamic != dynamic) {
      cs.shape.reset();
      cs.shape = PhysicsAccess::CreateShape(c, pose.scale, dynamic);
      cs.shapeScale = pose.scale;
      cs.shapeForDynamic = dynamic;
      cs.shapeDirty = false;
      if (cs.shape) cs.shape->setUserPointer(c);
    }
    if (!cs.shape) continue;
    cs.childPos = inv * (pose.position - pos);
    cs.childRot = glm::normalize(inv * pose.rotation);
    cs.childIndex = static_cast<int>(s.solids.size());
    s.solids.push_back(c);
    locals.push_back(MakeTransform(cs.childPos, cs.childRot));
  }

  // A dynamic body turns about the middle of its colliders (volume weighted).
  btTransform com = btTransform::getIdentity();
  if (dynamic && !s.solids.empty()) {
    btVector3 sum(0, 0, 0);
    float weight = 0;
    for (size_t i = 0; i < s.solids.size(); ++i) {
      Bounds box = AabbOf(PhysicsAccess::State(s.solids[i]).shape.get(), locals[i]);
      Vector3 size = box.size();
      float w = std::max(size.x * size.y * size.z, 1e-9f);
      sum += ToBt(box.center) * w;
      weight += w;
    }
    com.setOrigin(sum / weight);
  }
  s.com = com;
  const bool childSolids = std::any_of(s.solids.begin(), s.solids.end(), [b](Collider* c) {
    return c->gameObject() != b->gameObject();
  });
  if (childSolids != s.childSolids) watchStale_ = true;  // SyncPoses looks at it every frame
  s.childSolids = childSolids;

  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(s.solids.size()));
  for (size_t i = 0; i < s.solids.size(); ++i)
    compound->addChildShape(com.inverse() * locals[i],
                            PhysicsAccess::State(s.solids[i]).shape.get());
  btCollisionShape* used = compound.get();
  // One collider centred on the body needs no compound around it, which spares
  // Bullet a layer of collision work every step.
  if (s.solids.size() == 1 && s.solids[0]->gameObject() == b->gameObject()) {
    btTransform child = com.inverse() * locals[0];
    if (child.getOrigin().length2() < 1e-12f && child.getRotation().getAngle() < 1e-5f)
      used = PhysicsAccess::State(s.solids[0]).shape.get();
  }
  if (s.solids.empty()) {
    if (!s.placeholder) s.placeholder = std::make_unique<btSphereShape>(0.01f);
    used = s.placeholder.get();
  }

  float mass = 0;
  btVector3 inertia(0, 0, 0);
  if (dynamic) {
    mass = std::max(b->mass(), 1e-4f);
    if (s.solids.empty())
      inertia = btVector3(1, 1, 1) * (0.4f * mass * 0.01f);  // a 10 cm ball
    else
      used->calculateLocalInertia(mass, inertia);
  }

  const btTransform pose = MakeTransform(pos, rot) * com;
  const bool fresh = !s.body;
  const bool wasDynamic = !fresh && !s.builtKinematic;  // and so counted in dynamicBodies_
  dynamicBodies_ += static_cast<int>(dynamic) - static_cast<int>(wasDynamic);
  if (fresh) {
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, used, inertia);
    s.body = std::make_unique<btRigidBody>(info);
    s.body->setUserPointer(b);
    s.body->setUserIndex(kBodyObject);
  } else {
    s.body->setCollisionShape(used);
    s.body->setMassProps(mass, inertia);
  }
  s.body->setWorldTransform(pose);
  s.body->setInterpolationWorldTransform(pose);
  s.body->updateInertiaTensor();
  // The spin whose energy per unit of mass is kSleepEnergy, about a mean axis.
  if (dynamic) {
    const btVector3 inv = s.body->getInvInertiaDiagLocal() * mass;
    float perMass = 0;
    int axes = 0;
    for (int k = 0; k < 3; ++k)
      if (inv[k] > 0) perMass += 1 / inv[k], ++axes;
    s.restSpin = axes && perMass > 0 ? std::sqrt(2 * kSleepEnergy * axes / perMass) : 0;
  }
  s.compound = std::move(compound);
  ApplyBodyFlags(b);
  // A small body flicked or dropped fast moves further than its own size in a
  // step and would pass through a thin board; a swept sphere stops it at the surface.
  if (dynamic && !s.solids.empty()) {
    Bounds box = AabbOf(used, btTransform::getIdentity());
    float smallest = std::min({box.extents.x, box.extents.y, box.extents.z});
    // Moving less than its half thickness in a step, it still overlaps any
    // surface it reached from the side it came from, and the contact turns it back.
    s.body->setCcdMotionThreshold(smallest);
    s.body->setCcdSweptSphereRadius(smallest * 0.4f);
  } else {
    s.body->setCcdMotionThreshold(0);
  }
  if (dynamic && !wasDynamic) {
    s.body->setLinearVelocity(ToBt(PhysicsAccess::StoredVelocity(b)));
    s.body->setAngularVelocity(ToBt(PhysicsAccess::StoredAngularVelocity(b)));
  }
  // A dynamic body stopped where it is (a grain that landed) pushes nothing
  // and holds up what it held up before: nothing around it needs waking.
  const bool frozeInPlace = wasDynamic && !dynamic;
  s.builtKinematic = !dynamic;

  int group = dynamic ? kGroupDynamic : kGroupStatic;
  int mask = dynamic ? (kGroupDynamic | kGroupStatic) : kGroupDynamic;
  if (s.solids.empty()) group = kGroupQuiet, mask = 0;
  world_->addRigidBody(s.body.get(), group, mask);
  ++generation_;
  s.inWorld = true;
  s.writtenPos = pos;
  s.writtenRot = rot;
  if (dynamic) s.body->activate(true);
  if (!frozeInPlace) WakeAround(s.body.get());
}

void PhysicsWorld::ApplyBodyFlags(Rigidbody* b) {
  auto& s = PhysicsAccess::State(b);
  btRigidBody& r = *s.body;
  const bool kinematic = b->isKinematic();
  int flags = r.getCollisionFlags() &
              ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  r.setCollisionFlags(flags);
  // Gravity is handed to each body here, never by the Bullet world.
  r.setFlags(r.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  r.setGravity(!kinematic && b->useGravity() ? ToBt(gravity_) : btVector3(0, 0, 0));
  r.setDamping(0, 0);  // drag is applied before each step
  // Bullet's own test always passes; KeepAwakeWhileMoving decides who rests.
  r.setSleepingThresholds(BT_LARGE_FLOAT, BT_LARGE_FLOAT);
  RigidbodyConstraints k = b->constraints();
  using RC = RigidbodyConstraints;
  r.setLinearFactor(btVector3(HasFlag(k, RC::FreezePositionX) ? 0 : 1,
                              HasFlag(k, RC::FreezePositionY) ? 0 : 1,
                              HasFlag(k, RC::FreezePositionZ) ? 0 : 1));
  r.setAngularFactor(btVector3(HasFlag(k, RC::FreezeRotationX) ? 0 : 1,
                               HasFlag(k, RC::FreezeRotationY) ? 0 : 1,
                               HasFlag(k, RC::FreezeRotationZ) ? 0 : 1));
  if (kinematic) {
    r.setLinearVelocity(btVector3(0, 0, 0));
    r.setAngularVelocity(btVector3(0, 0, 0));
    // A kinematic body sleeps while it stands still, so the steps spend
    // nothing on it: moving it wakes it (see SyncPoses), and Bullet puts it
    // back to sleep a while after it stops. Dynamic bodies still collide with
    // it asleep.
    r.forceActivationState(ISLAND_SLEEPING);
    r.setDeactivationTime(0);
  } else {
    r.forceActivationState(ACTIVE_TAG);
    r.setDeactivationTime(0);
  }
}

// --- poses ---

Rigidbody* PhysicsWorld::NearestBodyOf(const Collider* c) {
  auto& s = PhysicsAccess::State(c);
  s.chain.Update(c->gameObject());
  if (s.nearestEpoch == s.chain.objectsEpoch() && !s.nearestStale) return s.nearest;
  s.nearestEpoch = s.chain.objectsEpoch();
  s.nearestStale = false;
  s.nearest = nullptr;
  // The first body on the nearest object that has one in this world.
  for (const GameObject* o = c->gameObject(); o && !s.nearest; o = o->parent())
    for (const auto& component : o->components())
      if (auto* b = ComponentCast<Rigidbody>(component.get());
          b && PhysicsAccess::State(b).world == this) {
        s.nearest = b;
        break;
      }
  return s.nearest;
}

void PhysicsWorld::BodiesChangedAbove(GameObject* go) {
  for (Collider* c : go->GetComponentsInChildren<Collider>(true)) {
    auto& s = PhysicsAccess::State(c);
    s.nearestStale = true;
    if (s.world == this) attachQueue_.push_back(c);
  }
}

void PhysicsWorld::RebuildWatch() {
  watchStale_ = false;
  colliderWatch_.clear();
  polled_.clear();
  for (Collider* c : colliders_) {
    const bool mesh = dynamic_cast<MeshCollider*>(c) != nullptr;
    if (mesh) polled_.push_back(colliderWatch_.size());
    colliderWatch_.push_back({&c->transform(), PhysicsAccess::State(c).watchSeen, c, mesh});
  }
  bodyWatch_.clear();
  for (Rigidbody* b : bodies_) {
    auto& s = PhysicsAccess::State(b);
    bodyWatch_.push_back({&b->transform(), s.watchSeen, b, s.childSolids});
  }
}

void PhysicsWorld::SyncPoses() {
  // Ray casts ask for a sync each; when no stamp was handed out since the
  // last one, only meshes edited in place can have changed.
  if (!dirty_ && !watchStale_ && !moveRequested_ && syncedStamp_ == LastChangeStamp()) {
    if (std::none_of(polled_.begin(), polled_.end(), [this](size_t i) {
          return PhysicsAccess::SourceChanged(static_cast<Collider*>(colliderWatch_[i].item));
        }))
      return;
  }
  Flush();
  if (watchStale_) RebuildWatch();
  // Only colliders whose chain changed since they were last synced can have
  // been re-parented, rescaled or moved.
  changed_.clear();
  for (Watch& w : colliderWatch_) {
    auto* c = static_cast<Collider*>(w.item);
    const uint64_t now = w.transform->chainStamp();
    if (now == w.seen && !(w.always && PhysicsAccess::SourceChanged(c))) continue;
    w.seen = PhysicsAccess::State(c).watchSeen = now;
    changed_.push_back(c);
  }
  for (Collider* c : changed_) SyncCollider(c);
  Flush();
  for (Collider* c : changed_) PoseCollider(c);

  // A body whose chain stands still is where it was put, unless it was given
  // a target to move to or carries solids on children.
  const bool moves = moveRequested_;
  moveRequested_ = false;
  if (watchStale_) RebuildWatch();  // Flush may have rebuilt bodies
  for (size_t i = 0; i < bodyWatch_.size(); ++i) {
    Watch& w = bodyWatch_[i];
    auto* b = static_cast<Rigidbody*>(w.item);
    const uint64_t now = w.transform->chainStamp();
    if (now == w.seen && !w.always && !moves) continue;
    auto& s = PhysicsAccess::State(b);
    w.seen = s.watchSeen = now;
    w.always = s.childSolids;
    PoseBody(b);
  }
  syncedStamp_ = LastChangeStamp();
}

void PhysicsWorld::SyncCollider(Collider* c) {
  auto& s = PhysicsAccess::State(c);
  if (NearestBodyOf(c) != s.body) {
    attachQueue_.push_back(c);
    dirty_ = true;
  }
  if (!s.shape && !PhysicsAccess::SourceChanged(c)) return;
  Vector3 scale = PoseOfChecked(c).scale;  // the chain was just checked above
  if (scale != s.shapeScale || PhysicsAccess::SourceChanged(c)) {
    s.shapeDirty = true;
    shapeQueue_.push_back(c);
    dirty_ = true;
  }
}

void PhysicsWorld::PoseCollider(Collider* c) {
  auto& s = PhysicsAccess::State(c);
  if (!s.object) return;
  // Nothing moved a transform since SyncCollider checked the chain.
  ColliderPose pose = PoseOfChecked(c);
  if (pose.position == s.posedAt && pose.rotation == s.posedRot) return;
  // Moving a static collider wakes what rested on it, where it was and where it is.
  const bool solid = s.object->hasContactResponse();
  if (solid) WakeAround(s.object.get());
  s.object->setWorldTransform(MakeTransform(pose.position, pose.rotation));
  world_->updateSingleAabb(s.object.get());
  ++generation_;
  if (solid) WakeAround(s.object.get());
  s.posedAt = pose.position;
  s.posedRot = pose.rotation;
}

void PhysicsWorld::PoseBody(Rigidbody* b) {
  auto& s = PhysicsAccess::State(b);
  if (!s.body || !s.inWorld) return;
  Transform& t = b->transform();
  s.chain.Update(b->gameObject());
  if (s.poseEpoch != s.chain.poseEpoch()) {
    s.poseEpoch = s.chain.poseEpoch();
    s.position = t.position();
    s.rotation = t.rotation();
  }
  const Vector3 objPos = s.position;
  const Quaternion objRot = s.rotation;
  btRigidBody& r = *s.body;
  if (b->isKinematic()) {
    // The step moves a kinematic body from where it was to here; the
    // velocity that takes is what pushes dynamic bodies. Nothing else moves
    // it in Bullet, so while its chain stands still it is where it was put.
    if (!s.hasMoveTarget && s.kinematicEpoch == s.poseEpoch && !s.childSolids) return;
    s.kinematicEpoch = s.hasMoveTarget ? 0 : s.poseEpoch;
    Vector3 p = s.hasMoveTarget ? s.movePos : objPos;
    Quaternion q = s.hasMoveTarget ? s.moveRot : objRot;
    btTransform target = MakeTransform(p, q) * s.com;
    if (!(target == r.getWorldTransform())) {
      WakeAround(&r);
      r.activate(true);
      r.setWorldTransform(target);
      world_->updateSingleAabb(&r);
      ++generation_;
      WakeAround(&r);
    }
  } else {
    bool teleport = objPos != s.writtenPos || objRot != s.writtenRot || s.hasMoveTarget;
    if (teleport) {
      Vector3 p = s.hasMoveTarget ? s.movePos : objPos;
      Quaternion q = s.hasMoveTarget ? s.moveRot : objRot;
      if (s.hasMoveTarget) {
        t.SetPosition(p);
        t.SetRotation(q);
        s.hasMoveTarget = false;
      }
      WakeAround(&r);
      btTransform pose = MakeTransform(p, q) * s.com;
      r.setWorldTransform(pose);
      r.setInterpolationWorldTransform(pose);
      r.activate(true);
      world_->updateSingleAabb(&r);
      ++generation_;
      s.writtenPos = t.position();
      s.writtenRot = t.rotation();
    }
  }
  // Colliders on children that moved relative to the body.
  if (!s.childSolids) return;
  const Quaternion inv = glm::inverse(objRot);
  bool moved = false;
  for (size_t i = 0; i < s.solids.size(); ++i) {
    Collider* c = s.solids[i];
    if (c->gameObject() == b->gameObject()) continue;
    auto& cs = PhysicsAccess::State(c);
    ColliderPose pose = PoseOf(c);
    Vector3 rel = inv * (pose.position - objPos);
    Quaternion relRot = glm::normalize(inv * pose.rotation);
    if (rel == cs.childPos && relRot == cs.childRot) continue;
    cs.childPos = rel;
    cs.childRot = relRot;
    s.compound->updateChildTransform(static_cast<int>(i),
                                     s.com.inverse() * MakeTransform(rel, relRot), false);
    moved = true;
  }
  if (moved) {
    s.compound->recalculateLocalAabb();
    world_->updateSingleAabb(&r);
    ++generation_;
    r.activate(true);
  }
}

void PhysicsWorld::WriteBack() {
  for (Rigidbody* b : bodies_) {
    auto& s = PhysicsAccess::State(b);
    if (!s.body || !s.inWorld) continue;
    Transform& t = b->transform();
    if (b->isKinematic()) {
      if (s.hasMoveTarget) {
        t.SetPosition(s.movePos);
        t.SetRotation(s.moveRot);
        s.hasMoveTarget = false;
      }
      continue;
    }
    if (!s.body->isActive()) continue;
    ++generation_;  // an awake body may have moved in the step
    btTransform pose = s.body->getWorldTransform() * s.com.inverse();
    t.SetPosition(FromBt(pose.getOrigin()));
    t.SetRotation(FromBt(pose.getRotation()));
    s.writtenPos = t.position();
    s.writtenRot = t.rotation();
  }
}

void PhysicsWorld::WakeAround(const btCollisionObject* object, float margin) {
  if (dynamicBodies_ == 0) return;  // only dynamic bodies sleep
  btVector3 lo, hi;
  object->getCollisionShape()->getAabb(object->getWorldTransform(), lo, hi);
  btVector3 m(margin, margin, margin);
  WakeCallback wake;
  broadphase_->aabbTest(lo - m, hi + m, wake);
}

}  // namespace engine
