// A behaviour on a game object, with the whole lifecycle the world calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/task.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;

// dynamic_cast<T*>(c), remembered per concrete type. Components are looked up
// by type thousands of times a frame, and a dynamic_cast that fails compares
// type names as strings at every level of the hierarchy. Where a T sits inside
// an object is fixed by the object's concrete type, so one real cast per
// concrete type gives the offset for all later ones (a small table per T and
// thread; a type that lands on a taken slot simply casts again).
template <typename T, typename From>
T* ComponentCast(From* c) {
  if constexpr (std::is_base_of_v<T, From>) {
    return c;
  } else {
    if (!c) return nullptr;
    struct Slot {
      const std::type_info* type = nullptr;
      std::ptrdiff_t offset = 0;  // kNotT: the type is no T
    };
    constexpr std::ptrdiff_t kNotT = PTRDIFF_MIN;
    static thread_local Slot slots[64];
    const std::type_info* type = &typeid(*c);
    Slot& slot = slots[(reinterpret_cast<uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >> 58];
    using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
    if (slot.type != type) {
      T* t = dynamic_cast<T*>(c);
      slot.type = type;
      slot.offset = t ? reinterpret_cast<Byte*>(t) - reinterpret_cast<Byte*>(c) : kNotT;
      return t;
    }
    if (slot.offset == kNotT) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<Byte*>(c) + slot.offset);
  }
}

class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform& transform() const;
  World& world() const;
  const std::string& name() const;

  // The enabled flag; OnEnable/OnDisable follow it while the object is active.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return enabledState_; }

  // Lifecycle hooks. Awake and OnEnable run when the object is first active in the
  // hierarchy; Start before the first Update, at the next frame; OnDisable then
  // OnDestroy when destroyed.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Physics contacts, delivered after the step. Only the callbacks a type
  // overrides are called: the others are known to do nothing.
  enum ContactHook : uint8_t {
    kHearsTriggerEnter = 1,
    kHearsTriggerStay = 2,
    kHearsTriggerExit = 4,
    kHearsCollisionEnter = 8,
  };
  bool hears(ContactHook hook) const { return hearsContacts_ & hook; }
  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnTriggerStay(Collider* /*other*/) {}
  virtual void OnTriggerExit(Collider* /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}

  // Window focus and minimise.
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}

  // Routines owned by this component.
  Coroutine StartCoroutine(Task task);
  void StopCoroutine(Coroutine routine);
  void StopAllCoroutines();

  template <typename T>
  T* GetComponent() const;
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <typename T>
  T* GetComponentInParent() const;

 private:
  friend class World;
  friend class GameObject;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledState_ = false;         // OnEnable has run without a matching OnDisable
  bool destroyed_ = false;            // OnDestroy has run
  bool runsUpdate_ = true;            // the concrete type overrides Update
  bool runsLateUpdate_ = true;        // the concrete type overrides LateUpdate
  uint8_t hearsContacts_ = 0xF;       // which contact callbacks it overrides (ContactHook bits)
  bool dying_ = false;                // its destroy callbacks have begun; they run once
  size_t slot_ = SIZE_MAX;            // where the world lists it, for removal without a search
  size_t updateSlot_ = SIZE_MAX;      // the same, in the world's list of Update callers
  size_t lateUpdateSlot_ = SIZE_MAX;  // and of LateUpdate callers
};

}  // namespace engine
