// A named node of the scene: tag, layer, active flag, children, a transform and
// components. Owned by its parent, or by the world when it is a root.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/transform.h"

namespace engine {

class GameObject : public Object {
 public:
  // Creates an object in the current world, under `parent` or at the scene root.
  static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name);
  // How many renames there have been: while it stays, every name is as it was.
  static uint64_t renames() { return renames_.load(std::memory_order_relaxed); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    layerChanges_.fetch_add(1, std::memory_order_relaxed);
  }
  // How many layer changes there have been: while it stays, every layer is as it was.
  static uint64_t layerEpoch() { return layerChanges_.load(std::memory_order_relaxed); }
  // Sets the layer of this object and all its descendants.
  void SetLayerRecursively(int layer);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  World& world() const { return *world_; }
  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  GameObject* GetChild(int index) const;
  // A descendant by a path of names separated by '/'.
  GameObject* Find(std::string_view path) const;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  // The scene the object lives in: its root is kept across scene loads when set.
  bool dontDestroyOnLoad() const;

  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    // A type that keeps the empty Update/LateUpdate is skipped by the frame loop.
    raw->runsUpdate_ = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    raw->runsLateUpdate_ = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    using Touch = void (Component::*)(Collider*);
    raw->hearsContacts_ = static_cast<uint8_t>(
        (std::is_same_v<decltype(&T::OnTriggerEnter), Touch> ? 0 : Component::kHearsTriggerEnter) |
        (std::is_same_v<decltype(&T::OnTriggerStay), Touch> ? 0 : Component::kHearsTriggerStay) |
        (std::is_same_v<decltype(&T::OnTriggerExit), Touch> ? 0 : Component::kHearsTriggerExit) |
        (std::is_same_v<decltype(&T::OnCollisionEnter), void (Component::*)(const Collision&)>
             ? 0
             : Component::kHearsCollisionEnter));
    AttachComponent(std::move(owned));
    return raw;
  }
  template <typename T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyed_) out.push_back(t);
    return out;
  }
  // This object first, then descendants depth first; inactive ones only when asked.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (auto& child : children_)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <typename T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Moves on (see NextChangeStamp) whenever a component joins or leaves the list.
  uint64_t componentsStamp() const { return componentsStamp_; }

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  explicit GameObject(World* world, std::string name);
  void AttachComponent(std::unique_ptr<Component> component);
  // The first descendant along `path`, trying every child of a matching name.
  GameObject* FindPath(std::string_view path, bool activeOnly) const;
  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyed_) out.push_back(t);
    for (auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
  }

  World* world_;
  std::string name_;
  static inline std::atomic<uint64_t> renames_{0};
  static inline std::atomic<uint64_t> layerChanges_{0};
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool persistent_ = false;  // root kept across scene loads
  bool dying_ = false;       // being destroyed: its tree stays put until it is gone
  GameObject* parent_ = nullptr;
  Transform transform_;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  uint64_t componentsStamp_ = NextChangeStamp();
};

template <typename T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine
