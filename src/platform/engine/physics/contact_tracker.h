// Finds the trigger overlaps and the collisions that began in a step and hands
// them to the components of both objects once the step is over (never from
// inside Bullet). Pairs are kept by collider, so enters, stays and exits match.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/physics/collision.h"

namespace engine {

class Collider;
class PhysicsWorld;

class ContactTracker {
 public:
  // After a step: compares this step's contacts with the last and delivers the events.
  void AfterStep(PhysicsWorld& physics);
  // A collider leaves the world: its trigger pairs exit now, both sides told.
  void RemoveCollider(Collider* collider);

  enum class Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };

 private:
  struct Event {
    Kind kind;
    Ref<Collider> self;
    Ref<Collider> other;
    Collision collision;  // CollisionEnter only
  };
  using Key = std::pair<uint64_t, uint64_t>;  // instance ids, smaller first
  struct Pair {
    Ref<Collider> a, b;
    int64_t seen = 0;  // the step that last found it
  };

  void FindTriggers(PhysicsWorld& physics);
  void FindCollisions(PhysicsWorld& physics);
  void Deliver(const Event& e, bool requireRegistered);
  // Whether a component on the objects that hear this collider listens to the kind.
  static bool Heard(const Collider* self, Kind kind);
  static Key KeyOf(const Collider* a, const Collider* b);

  std::map<Key, Pair> triggers_;
  std::map<Key, int64_t> collisions_;
  std::vector<Event> events_;
  int64_t step_ = 0;
};

}  // namespace engine
