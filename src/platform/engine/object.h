// Base of everything the world owns, and the weak handle that goes stale.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

namespace engine {

class Object;

// Shared by an object and every Ref to it; cleared when the object is destroyed.
struct Liveness {
  Object* target = nullptr;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint64_t GetInstanceID() const { return id_; }
  // False once the object has been destroyed (it may still be in memory this instant).
  bool alive() const { return liveness_->target != nullptr; }
  // True from Destroy() until the object is gone at the end of the frame.
  bool destroyQueued() const { return destroyQueued_; }

  const std::shared_ptr<Liveness>& liveness() const { return liveness_; }

 private:
  friend class World;
  friend class GameObject;
  void MarkDead() { liveness_->target = nullptr; }

  std::shared_ptr<Liveness> liveness_;
  uint64_t id_;
  bool destroyQueued_ = false;
};

// A weak handle: reads as null once its object or component has been destroyed.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) {
    Reset(other.get());
  }

  void Reset(T* target = nullptr) {
    if (target && target->alive()) {
      live_ = target->liveness();
      ptr_ = target;
    } else {
      live_.reset();
      ptr_ = nullptr;
    }
  }

  T* get() const { return live_ && live_->target ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }

  // Handles of related types compare by target too (Ref<Base> == Ref<Derived>).
  template <typename U>
  bool operator==(const Ref<U>& other) const {
    return get() == other.get();
  }
  // Any pointer that converts to T*, const or not, compares without ambiguity
  // against the built-in pointer comparison.
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, const T*>>>
  bool operator==(U* other) const {
    return get() == other;
  }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  std::shared_ptr<Liveness> live_;
  T* ptr_ = nullptr;
};

}  // namespace engine
