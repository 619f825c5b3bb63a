// Objects in the tree: creating, re-parenting, cloning templates and finding
// objects by name or tag.
#include "platform/engine/world.h"

namespace engine {

GameObject* World::CreateObject(std::string name, GameObject* parent) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(this, std::move(name)));
  GameObject* go = owned.get();
  AttachTo(go, parent, std::move(owned));
  return go;
}

std::unique_ptr<GameObject> World::DetachFromParent(GameObject* go) {
  auto& list = go->parent_ ? go->parent_->children_ : roots_;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == go) {
      auto owned = std::move(*it);
      list.erase(it);
      go->parent_ = nullptr;
      return owned;
    }
  }
  return nullptr;
}

void World::AttachTo(GameObject* go, GameObject* parent, std::unique_ptr<GameObject> owned) {
  go->parent_ = parent;
  go->transform_.ParentChanged();
  if (parent) {
    go->persistent_ = false;
    parent->children_.push_back(std::move(owned));
  } else {
    roots_.push_back(std::move(owned));
  }
}

void World::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  if (object->parent_) object->transform().SetParent(nullptr, true);
  object->persistent_ = true;
}

GameObject* World::Instantiate(const Template& source, const Vector3& position,
                               const Quaternion& rotation, Transform* parent) {
  BeginBuild();
  GameObject* root = CreateObject(source.name + "(Clone)", parent ? parent->gameObject() : nullptr);
  if (source.build) source.build(*root);
  root->transform().SetPosition(position);
  root->transform().SetRotation(rotation);
  EndBuild();
  return root->alive() ? root : nullptr;
}

GameObject* World::Instantiate(const Template& source, Transform* parent) {
  BeginBuild();
  GameObject* root = CreateObject(source.name + "(Clone)", parent ? parent->gameObject() : nullptr);
  if (source.build) source.build(*root);
  EndBuild();
  return root->alive() ? root : nullptr;
}

GameObject* Instantiate(const Template* source, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  return source ? World::Current().Instantiate(*source, position, rotation, parent) : nullptr;
}

GameObject* Instantiate(const Template* source, Transform* parent) {
  return source ? World::Current().Instantiate(*source, parent) : nullptr;
}

namespace {
GameObject* FindIn(GameObject* go, std::string_view name) {
  if (!go->activeSelf()) return nullptr;
  if (go->name() == name && go->alive()) return go;
  for (auto& child : go->children())
    if (GameObject* f = FindIn(child.get(), name)) return f;
  return nullptr;
}
void CollectTagged(GameObject* go, std::string_view tag, std::vector<GameObject*>& out) {
  if (!go->activeSelf()) return;
  if (go->tag() == tag && go->alive()) out.push_back(go);
  for (auto& child : go->children()) CollectTagged(child.get(), tag, out);
}
}  // namespace

GameObject* World::Find(std::string_view nameOrPath) const {
  // "A/B" finds a B under an A anywhere; "/A/B" only under a root A.
  bool fromRoot = !nameOrPath.empty() && nameOrPath.front() == '/';
  if (fromRoot) nameOrPath.remove_prefix(1);
  size_t slash = nameOrPath.find('/');
  if (slash != std::string_view::npos) {
    std::string_view first = nameOrPath.substr(0, slash);
    std::string_view rest = nameOrPath.substr(slash + 1);
    // An active object named `first` anywhere below `go`, with `rest` below it.
    auto below = [&](auto& self, GameObject* go) -> GameObject* {
      if (!go->activeSelf() || !go->alive()) return nullptr;
      if (go->name() == first)
        if (GameObject* f = go->FindPath(rest, true)) return f;
      for (auto& child : go->children())
        if (GameObject* f = self(self, child.get())) return f;
      return nullptr;
    };
    for (auto& root : roots_) {
      if (!fromRoot) {
        if (GameObject* f = below(below, root.get())) return f;
      } else if (root->name() == first && root->activeSelf() && root->alive()) {
        if (GameObject* f = root->FindPath(rest, true)) return f;
      }
    }
    return nullptr;
  }
  if (fromRoot) {
    for (auto& root : roots_)
      if (root->name() == nameOrPath && root->activeSelf() && root->alive()) return root.get();
    return nullptr;
  }
  for (auto& root : roots_)
    if (GameObject* f = FindIn(root.get(), nameOrPath)) return f;
  return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  auto all = FindGameObjectsWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& root : roots_) CollectTagged(root.get(), tag, out);
  return out;
}

}  // namespace engine
