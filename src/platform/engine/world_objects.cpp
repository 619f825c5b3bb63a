// Objects in the tree: creating, re-parenting, cloning templates and finding
// objects by name or tag.
#include "platform/engine/world.h"

#include <algorithm>

namespace engine {

GameObject* World::CreateObject(std::string name, GameObject* parent) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(this, std::move(name)));
  // Taken before the move below empties owned; from then on a list in the tree owns the object and
  // the pointer returned is only borrowed.
  GameObject* go = owned.get();
  AttachTo(go, parent, std::move(owned));
  return go;
}

// Takes the object out of its parent's list, or out of roots_, and hands ownership to the caller.
// Dropping the result destroys the object. Null comes back when go is not in the list it should be
// in.
std::unique_ptr<GameObject> World::DetachFromParent(GameObject* go) {
  auto& list = go->parent_ ? go->parent_->children_ : roots_;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == go) {
      auto owned = std::move(*it);
      // An erase, not a swap with the last, keeps the siblings in order; the searches below return
      // matches by that order.
      list.erase(it);
      go->parent_ = nullptr;
      return owned;
    }
  }
  return nullptr;
}

// The other half of DetachFromParent: owned must hold go, which becomes the last sibling in its
// new list. parent_ is set before the transform is told, so the transform already finds the new
// parent.
void World::AttachTo(GameObject* go, GameObject* parent, std::unique_ptr<GameObject> owned) {
  go->parent_ = parent;
  go->transform_.ParentChanged();
  if (parent) {
    // The flag counts on roots only, and a child goes or stays with its root. Clearing it here
    // means that an object made a root again later does not persist unless asked to.
    go->persistent_ = false;
    parent->children_.push_back(std::move(owned));
  } else {
    roots_.push_back(std::move(owned));
  }
}

void World::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // ApplyPendingScene reads the flag on roots only, so a child has to leave its parent first.
  if (object->parent_) object->transform().SetParent(nullptr, true);
  object->persistent_ = true;
}

// Components registered between BeginBuild and EndBuild are queued, so Awake runs once the whole
// clone exists. Inside another build the waking waits for the outermost EndBuild, and the clone
// comes back still asleep.
GameObject* World::Instantiate(const Template& source, const Vector3& position,
                               const Quaternion& rotation, Transform* parent) {
  BeginBuild();
  GameObject* root = CreateObject(source.name + "(Clone)", parent ? parent->gameObject() : nullptr);
  if (source.build) source.build(*root);
  // After the builder, so that these win over a pose it gave the root, and before EndBuild, so
  // that Awake already sees them.
  root->transform().SetPosition(position);
  root->transform().SetRotation(rotation);
  EndBuild();
  // An Awake or OnEnable run by EndBuild may have destroyed the clone. Its memory stays until the
  // frame ends, so it can still be asked.
  return root->alive() ? root : nullptr;
}

// As above, but the root keeps whatever pose the builder left it with.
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
// Tests an object before its children, so the first match of a depth-first walk wins. An inactive
// object hides everything under it.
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

// --- the name index ---

void World::IndexName(GameObject* go) {
  auto it = byName_.find(std::string_view(go->name_));
  if (it == byName_.end()) it = byName_.emplace(go->name_, std::vector<GameObject*>()).first;
  it->second.push_back(go);
}

// The name must be the one go was indexed under: with another, the entry is not found and its
// pointer stays in the index.
void World::UnindexName(GameObject* go, std::string_view name) {
  auto it = byName_.find(name);
  if (it == byName_.end()) return;
  auto& list = it->second;
  // The last entry fills the gap, so a list does not keep creation order; ReachableNamed sorts for
  // that reason.
  if (auto at = std::find(list.begin(), list.end(), go); at != list.end()) {
    *at = list.back();
    list.pop_back();
  }
  if (list.empty()) byName_.erase(it);
}

namespace {

// Whether a search from the roots reaches `go`: it and every object above it
// are alive and active themselves.
bool Reachable(const GameObject* go) {
  for (const GameObject* o = go; o; o = o->parent())
    if (!o->activeSelf() || !o->alive()) return false;
  return true;
}

// Where `go` sits among its siblings (the roots for a root).
size_t SiblingIndex(const World& world, const GameObject* go) {
  const auto& list = go->parent() ? go->parent()->children() : world.roots();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == go) return i;
  return list.size();
}

// Whether a depth-first walk from the roots meets `a` before `b`.
bool ComesFirst(const World& world, const GameObject* a, const GameObject* b) {
  // Turns the parent links into a path from the root down, so that two paths can be compared from
  // the top.
  auto chain = [](const GameObject* go) {
    std::vector<const GameObject*> out;
    for (; go; go = go->parent()) out.push_back(go);
    std::reverse(out.begin(), out.end());
    return out;
  };
  auto ca = chain(a), cb = chain(b);
  size_t i = 0;
  while (i < ca.size() && i < cb.size() && ca[i] == cb[i]) ++i;
  if (i == ca.size()) return true;  // a is b or above it
  if (i == cb.size()) return false;
  // The paths part at i, where both objects have the same parent or are both roots. With R/A/X and
  // R/B they part at 1, and A's place against B's under R decides, however deep X lies.
  return SiblingIndex(world, ca[i]) < SiblingIndex(world, cb[i]);
}

// A walk in depth-first order reads the same as the index while few objects
// share a name; past this many it is the walk.
constexpr size_t kIndexedNamesakes = 16;

}  // namespace

// The index also holds inactive and dead objects, so these are dropped first. Each comparison of
// the sort builds two paths and scans siblings, which pays only for short lists; callers ask
// ManyNamed first.
std::vector<GameObject*> World::ReachableNamed(std::string_view name) const {
  std::vector<GameObject*> out;
  auto it = byName_.find(name);
  if (it == byName_.end()) return out;
  for (GameObject* go : it->second)
    if (Reachable(go)) out.push_back(go);
  std::sort(out.begin(), out.end(),
            [this](GameObject* a, GameObject* b) { return ComesFirst(*this, a, b); });
  return out;
}

// Counts every indexed object, reachable or not: 16 of a name still use the index, 17 make Find
// walk the tree.
bool World::ManyNamed(std::string_view name) const {
  auto it = byName_.find(name);
  return it != byName_.end() && it->second.size() > kIndexedNamesakes;
}

GameObject* World::Find(std::string_view nameOrPath) const {
  // "A/B" finds a B under an A anywhere; "/A/B" only under a root A.
  bool fromRoot = !nameOrPath.empty() && nameOrPath.front() == '/';
  if (fromRoot) nameOrPath.remove_prefix(1);
  // Only the first part is split off here: "/A/B/C" becomes first "A" and rest "B/C", and FindPath
  // takes the rest.
  size_t slash = nameOrPath.find('/');
  if (slash != std::string_view::npos) {
    std::string_view first = nameOrPath.substr(0, slash);
    std::string_view rest = nameOrPath.substr(slash + 1);
    if (fromRoot) {
      // Roots may share a name, so one without the rest of the path does not end the search.
      for (auto& root : roots_)
        if (root->name() == first && root->activeSelf() && root->alive())
          if (GameObject* f = root->FindPath(rest, true)) return f;
      return nullptr;
    }
    // The objects named `first` that a walk from the roots would meet, in the
    // order it meets them, each with `rest` below it.
    if (!ManyNamed(first)) {
      for (GameObject* go : ReachableNamed(first))
        if (GameObject* f = go->FindPath(rest, true)) return f;
      return nullptr;
    }
    // The lambda is handed itself as self in order to recurse. It meets objects in the order
    // ReachableNamed sorts them, so both ways give the same answer. A match without the rest below
    // it is still searched for deeper ones.
    auto below = [&](auto& self, GameObject* go) -> GameObject* {
      if (!go->activeSelf() || !go->alive()) return nullptr;
      if (go->name() == first)
        if (GameObject* f = go->FindPath(rest, true)) return f;
      for (auto& child : go->children())
        if (GameObject* f = self(self, child.get())) return f;
      return nullptr;
    };
    for (auto& root : roots_)
      if (GameObject* f = below(below, root.get())) return f;
    return nullptr;
  }
  if (fromRoot) {
    for (auto& root : roots_)
      if (root->name() == nameOrPath && root->activeSelf() && root->alive()) return root.get();
    return nullptr;
  }
  if (!ManyNamed(nameOrPath)) {
    auto found = ReachableNamed(nameOrPath);
    return found.empty() ? nullptr : found.front();
  }
  for (auto& root : roots_)
    if (GameObject* f = FindIn(root.get(), nameOrPath)) return f;
  return nullptr;
}

// Tags have no index: the whole active tree is walked and every match gathered, even though only
// the first is used.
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
