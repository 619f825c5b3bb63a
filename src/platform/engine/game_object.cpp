/*
 * Keeps nodes of the scene tree in step with their World. Construction, renaming and destruction
 * update its name index, SetActive hands it subtrees to switch on or off, and AttachComponent
 * registers new components. Path lookups and the effective active state are worked out by walking
 * the tree on demand.
 */
#include "platform/engine/game_object.h"

#include "platform/engine/log.h"
#include "platform/engine/world.h"

namespace engine {

GameObject::GameObject(World* world, std::string name)
    : world_(world), name_(std::move(name)), transform_(this) {
  world_->IndexName(this);
}

GameObject::~GameObject() {
  // Children and components go first, while this object is still whole.
  children_.clear();
  components_.clear();
  world_->UnindexName(this, name_);
}

void GameObject::SetName(std::string name) {
  if (name == name_) return;
  // Unindexing takes the old name and IndexName gets only the object, so name_ changes between the
  // two calls.
  world_->UnindexName(this, name_);
  name_ = std::move(name);
  world_->IndexName(this);
  renames_.fetch_add(1, std::memory_order_relaxed);
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  return World::Current().CreateObject(std::move(name), parent);
}

void GameObject::SetLayerRecursively(int layer) {
  SetLayer(layer);
  for (auto& child : children_) child->SetLayerRecursively(layer);
}

GameObject* GameObject::GetChild(int index) const {
  if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
  return children_[index].get();
}

GameObject* GameObject::Find(std::string_view path) const {
  return FindPath(path, false);
}

GameObject* GameObject::FindPath(std::string_view path, bool activeOnly) const {
  if (path.empty()) return nullptr;
  size_t slash = path.find('/');
  // "a/b/c" gives part "a" and rest "b/c". Without a slash the npos length makes part the whole
  // path; "a/" leaves rest empty and finds the same child as "a".
  std::string_view part = path.substr(0, slash);
  std::string_view rest =
      slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  // Siblings may share a name: a branch that lacks the rest does not end the search.
  for (auto& child : children_) {
    if (child->name_ != part || !child->alive() || (activeOnly && !child->activeSelf_)) continue;
    if (rest.empty()) return child.get();
    if (GameObject* found = child->FindPath(rest, activeOnly)) return found;
  }
  return nullptr;
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  bool parentActive = !parent_ || parent_->activeInHierarchy();
  activeSelf_ = active;
  // Under an inactive parent the subtree stays inactive either way, so only the flag changes.
  if (!parentActive) return;
  if (active)
    world_->ActivateTree(this);
  else
    world_->DeactivateTree(this);
}

bool GameObject::dontDestroyOnLoad() const {
  const GameObject* o = this;
  while (o->parent_) o = o->parent_;
  // Only the root's flag counts; one set on a child has no effect here.
  return o->persistent_;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->gameObject_ = this;
  components_.push_back(std::move(component));
  componentsStamp_ = NextChangeStamp();
  transform_.MarkLayoutChanged();
  // Registered last, once the owner is set and the list holds the component.
  world_->RegisterComponent(c);
}

}  // namespace engine
