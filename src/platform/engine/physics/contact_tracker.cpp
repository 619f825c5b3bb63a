#include "platform/engine/physics/contact_tracker.h"

#include <algorithm>

#include "platform/engine/physics/physics_internal.h"
#include "platform/engine/physics/physics_world.h"

namespace engine {

using namespace detail;

namespace {

// Compares bounding boxes only, so the list can hold objects that do not really touch; TouchTest
// settles that.
struct Candidates : btBroadphaseAabbCallback {
  std::vector<const btCollisionObject*> list;
  bool process(const btBroadphaseProxy* proxy) override {
    list.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
};

// The colliders of `other` that overlap the trigger object. The triangle or
// child index is only valid inside this callback, so the collider is found here.
struct TouchTest : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* trigger = nullptr;
  std::vector<Collider*> touching;
  // Replaces Bullet's check of collision groups: FindTriggers has already chosen which objects to
  // test.
  bool needsCollision(btBroadphaseProxy*) const override { return true; }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    // Bullet can report points across a small gap; a positive distance means the shapes do not
    // overlap yet.
    if (cp.getDistance() > 0) return 0;
    // The pair can arrive in either order, so the trigger's side is found by its object.
    const btCollisionObjectWrapper* other = w0->getCollisionObject() == trigger ? w1 : w0;
    Collider* c = ColliderOf(other);
    if (c && std::find(touching.begin(), touching.end(), c) == touching.end())
      touching.push_back(c);
    return 0;
  }
};

// Whether two bounds overlap or lie within a millimetre of each other (the
// slack covers the narrow phase's rounding at a touch).
bool Overlap(const btVector3& lo, const btVector3& hi, const btVector3& otherLo,
             const btVector3& otherHi) {
  constexpr btScalar kSlack = 0.001f;
  for (int k = 0; k < 3; ++k)
    if (lo[k] > otherHi[k] + kSlack || otherLo[k] > hi[k] + kSlack) return false;
  return true;
}

// Contacts are read after the solver has changed the velocities, so a dynamic body answers with
// the one saved before the step. The solver does not push a kinematic body, so its current
// velocity serves. A collider without a body counts as at rest.
Vector3 VelocityOf(const Collider* c) {
  Rigidbody* body = PhysicsAccess::State(c).body;
  if (!body) return Vector3(0);
  auto& s = PhysicsAccess::State(body);
  if (!s.body) return Vector3(0);
  return body->isKinematic() ? FromBt(s.body->getLinearVelocity()) : s.preStepVelocity;
}

Collision CollisionFor(Collider* self, Collider* other, std::vector<ContactPoint> contacts) {
  Collision col;
  col.collider = other;
  col.gameObject = other->gameObject();
  col.rigidbody = PhysicsAccess::State(other).body;
  col.transform = col.rigidbody ? &col.rigidbody->transform() : &other->transform();
  col.contacts = std::move(contacts);
  col.relativeVelocity = VelocityOf(other) - VelocityOf(self);
  return col;
}

}  // namespace

// Orders the two ids so that a pair has one key whichever collider comes first: ids 7 and 3 give
// {3, 7} both ways.
ContactTracker::Key ContactTracker::KeyOf(const Collider* a, const Collider* b) {
  uint64_t x = a->GetInstanceID(), y = b->GetInstanceID();
  return x < y ? Key{x, y} : Key{y, x};
}

void ContactTracker::AfterStep(PhysicsWorld& physics) {
  // Must rise before the searches: a pair stamped with the new number touches now, and one with an
  // older number has parted.
  ++step_;
  events_.clear();
  FindTriggers(physics);
  FindCollisions(physics);
  // Callbacks may add, remove or destroy anything; they see a finished list.
  std::vector<Event> events = std::move(events_);
  events_.clear();
  // The true makes Deliver drop events whose colliders an earlier callback has taken out of the
  // physics world.
  for (const Event& e : events) Deliver(e, true);
}

void ContactTracker::FindTriggers(PhysicsWorld& physics) {
  const bool anyTrigger = !physics.triggers_.empty();
  for (Collider* c : physics.triggers_) {
    auto& s = PhysicsAccess::State(c);
    // A trigger on a body follows it to where the step left it.
    if (s.body) {
      ColliderPose pose = PoseOf(c);
      if (pose.position == s.posedAt && pose.rotation == s.posedRot) continue;
      s.object->setWorldTransform(MakeTransform(pose.position, pose.rotation));
      physics.world_->updateSingleAabb(s.object.get());
      s.posedAt = pose.position;
      s.posedRot = pose.rotation;
    }
  }
  if (!anyTrigger && triggers_.empty()) return;

  struct Found {
    Key key;
    Collider* trigger;
    Collider* other;
  };
  // Kept between steps: most steps find about as many as the last.
  thread_local std::vector<Found> found;
  thread_local Candidates candidates;
  thread_local TouchTest test;
  found.clear();
  for (Collider* c : physics.triggers_) {
    auto& s = PhysicsAccess::State(c);
    Rigidbody* triggerBody = s.body;
    btVector3 lo, hi;
    s.object->getCollisionShape()->getAabb(s.object->getWorldTransform(), lo, hi);
    candidates.list.clear();
    physics.broadphase_->aabbTest(lo, hi, candidates);
    for (const btCollisionObject* object : candidates.list) {
      if (object == s.object.get()) continue;
      Collider* single = object->getUserIndex() == kColliderObject
                             ? static_cast<Collider*>(object->getUserPointer())
                             : nullptr;
      Rigidbody* otherBody = single ? PhysicsAccess::State(single).body
                             : object->getUserIndex() == kBodyObject
                                 ? static_cast<Rigidbody*>(object->getUserPointer())
                                 : nullptr;
      if (!single && !otherBody) continue;
      if (!single && PhysicsAccess::State(otherBody).solids.empty()) continue;
      // Two triggers: the one made first tests the pair.
      if (single && single->isTrigger() && single->GetInstanceID() < c->GetInstanceID()) continue;
      if (!triggerBody && !otherBody) continue;               // a trigger needs a body on one side
      if (triggerBody && triggerBody == otherBody) continue;  // parts of one body
      // The broadphase hands out candidates by padded bounds; two shapes whose
      // own bounds lie apart cannot touch, and the narrow test that would say
      // so is most of the cost of a trigger.
      btVector3 otherLo, otherHi;
      object->getCollisionShape()->getAabb(object->getWorldTransform(), otherLo, otherHi);
      if (!Overlap(lo, hi, otherLo, otherHi)) continue;
      test.touching.clear();
      test.trigger = s.object.get();
      physics.world_->contactPairTest(s.object.get(), const_cast<btCollisionObject*>(object), test);
      for (Collider* other : test.touching)
        if (other != c) found.push_back({KeyOf(c, other), c, other});
    }
  }

  for (const Found& f : found) {
    auto it = triggers_.find(f.key);
    if (it == triggers_.end()) {
      triggers_[f.key] = Pair{Ref<Collider>(f.trigger), Ref<Collider>(f.other), step_};
      events_.push_back({Kind::TriggerEnter, f.trigger, f.other, {}});
      events_.push_back({Kind::TriggerEnter, f.other, f.trigger, {}});
    } else if (it->second.seen != step_) {
      it->second.seen = step_;
      // Most pairs stay for many steps and few components listen to that.
      if (Heard(f.trigger, Kind::TriggerStay))
        events_.push_back({Kind::TriggerStay, f.trigger, f.other, {}});
      if (Heard(f.other, Kind::TriggerStay))
        events_.push_back({Kind::TriggerStay, f.other, f.trigger, {}});
    }
  }
  for (auto it = triggers_.begin(); it != triggers_.end();) {
    if (it->second.seen == step_) {
      ++it;
      continue;
    }
    events_.push_back({Kind::TriggerExit, it->second.a, it->second.b, {}});
    events_.push_back({Kind::TriggerExit, it->second.b, it->second.a, {}});
    it = triggers_.erase(it);
  }
}

void ContactTracker::FindCollisions(PhysicsWorld& physics) {
  struct Found {
    Key key;
    Collider* a;
    Collider* b;
    std::vector<ContactPoint> points;  // as seen from a
  };
  std::vector<Found> found;
  std::map<Key, size_t> where;
  btCollisionDispatcher& dispatcher = *physics.dispatcher_;
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    // The last pair of this manifold found already touching (and so marked):
    // the points of a manifold mostly belong to one pair.
    const Collider* markedA = nullptr;
    const Collider* markedB = nullptr;
    for (int k = 0; k < m->getNumContacts(); ++k) {
      const btManifoldPoint& p = m->getContactPoint(k);
      if (p.getDistance() > kContactOffset) continue;
      Collider* a = ColliderOf(o0, p.m_index0);
      Collider* b = ColliderOf(o1, p.m_index1);
      if (a == markedA && b == markedB && a) continue;
      if (!a || !b || a == b || a->isTrigger() || b->isTrigger()) continue;
      Key key = KeyOf(a, b);
      // A pair already touching only needs marking: its points go with Enter alone.
      if (auto known = collisions_.find(key); known != collisions_.end()) {
        known->second = step_;
        markedA = a;
        markedB = b;
        continue;
      }
      ContactPoint cp;
      cp.point = FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
      cp.normal = FromBt(p.m_normalWorldOnB);  // from b towards a
      cp.thisCollider = a;
      cp.otherCollider = b;
      cp.separation = p.getDistance();
      auto [it, fresh] = where.emplace(key, found.size());
      if (fresh) found.push_back({key, a, b, {}});
      Found& f = found[it->second];
      if (f.a != a) {
        std::swap(cp.thisCollider, cp.otherCollider);
        cp.normal = -cp.normal;
      }
      f.points.push_back(cp);
    }
  }

  for (Found& f : found) {
    collisions_.emplace(f.key, step_);
    std::vector<ContactPoint> flipped = f.points;
    for (ContactPoint& cp : flipped) {
      std::swap(cp.thisCollider, cp.otherCollider);
      cp.normal = -cp.normal;
    }
    events_.push_back({Kind::CollisionEnter, f.a, f.b, CollisionFor(f.a, f.b, f.points)});
    events_.push_back({Kind::CollisionEnter, f.b, f.a, CollisionFor(f.b, f.a, flipped)});
  }
  for (auto it = collisions_.begin(); it != collisions_.end();)
    it = it->second == step_ ? std::next(it) : collisions_.erase(it);
}

// Both maps are rid of the collider before the first exit is delivered, so a callback that removes
// another collider can come back in here without upsetting a loop.
void ContactTracker::RemoveCollider(Collider* collider) {
  const uint64_t id = collider->GetInstanceID();
  std::vector<Event> exits;
  for (auto it = triggers_.begin(); it != triggers_.end();) {
    if (it->first.first != id && it->first.second != id) {
      ++it;
      continue;
    }
    exits.push_back({Kind::TriggerExit, it->second.a, it->second.b, {}});
    exits.push_back({Kind::TriggerExit, it->second.b, it->second.a, {}});
    it = triggers_.erase(it);
  }
  for (auto it = collisions_.begin(); it != collisions_.end();)
    it = it->first.first == id || it->first.second == id ? collisions_.erase(it) : std::next(it);
  // The false lets these exits through even if the leaving collider no longer counts as
  // registered.
  for (const Event& e : exits) Deliver(e, false);
}

namespace {

Component::ContactHook HookOf(ContactTracker::Kind kind) {
  switch (kind) {
    case ContactTracker::Kind::TriggerEnter:
      return Component::kHearsTriggerEnter;
    case ContactTracker::Kind::TriggerStay:
      return Component::kHearsTriggerStay;
    case ContactTracker::Kind::TriggerExit:
      return Component::kHearsTriggerExit;
    case ContactTracker::Kind::CollisionEnter:
      break;
  }
  return Component::kHearsCollisionEnter;
}

// The objects that hear a collider's contacts: its own, and its body's when
// that is another one.
int HearingObjects(const Collider* self, GameObject* (&out)[2]) {
  int n = 0;
  out[n++] = self->gameObject();
  if (Rigidbody* body = PhysicsAccess::State(self).body;
      body && body->gameObject() != self->gameObject())
    out[n++] = body->gameObject();
  return n;
}

}  // namespace

// Looks at the hooks alone, not at whether a listener is active. A true can therefore still end in
// no call once Deliver applies its own test, while a false means that nobody there listens.
bool ContactTracker::Heard(const Collider* self, Kind kind) {
  const Component::ContactHook hook = HookOf(kind);
  GameObject* objects[2];
  const int n = HearingObjects(self, objects);
  for (int i = 0; i < n; ++i)
    for (const auto& c : objects[i]->components())
      if (c->hears(hook)) return true;
  return false;
}

// Calls the listeners on the side of e.self only; the other side has an event of its own. Events
// of a step pass true for requireRegistered and exits from RemoveCollider pass false, which also
// selects the activity test used for each receiver.
void ContactTracker::Deliver(const Event& e, bool requireRegistered) {
  Collider* self = e.self.get();
  Collider* other = e.other.get();
  // An earlier callback may have destroyed either collider, and then the event is dropped.
  if (!self || !other) return;
  if (requireRegistered &&
      (!PhysicsAccess::State(self).world || !PhysicsAccess::State(other).world))
    return;
  const Component::ContactHook hook = HookOf(e.kind);
  GameObject* objects[2];
  const int count = HearingObjects(self, objects);
  Ref<GameObject> targets[2];
  // Both objects are held as Ref before the first call, since a listener on the first may destroy
  // the second.
  for (int i = 0; i < count; ++i) targets[i].Reset(objects[i]);
  for (int i = 0; i < count; ++i) {
    GameObject* go = targets[i].get();
    if (!go) continue;
    // Callbacks may add or destroy components: the listeners are taken first.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : go->components())
      if (c->hears(hook)) receivers.emplace_back(c.get());
    for (const Ref<Component>& ref : receivers) {
      Component* c = ref.get();
      if (!targets[i]) break;  // destroyed by an earlier receiver
      if (!c) continue;
      // As in the engines this game's code is written for, a disabled component
      // on an active object still hears contacts (so it can enable itself).
      // Exits sent as a collider leaves go only to enabled ones: the object
      // may be halfway through being destroyed.
      if (requireRegistered ? !go->activeInHierarchy() : !c->isActiveAndEnabled()) continue;
      // Tested again for each receiver, because the one before may have destroyed a collider and
      // `other` is a plain pointer.
      if (!e.self || !e.other) return;
      switch (e.kind) {
        case Kind::TriggerEnter:
          c->OnTriggerEnter(other);
          break;
        case Kind::TriggerStay:
          c->OnTriggerStay(other);
          break;
        case Kind::TriggerExit:
          c->OnTriggerExit(other);
          break;
        case Kind::CollisionEnter:
          c->OnCollisionEnter(e.collision);
          break;
      }
    }
  }
}

}  // namespace engine
