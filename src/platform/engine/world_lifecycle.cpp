// The components of a world: their lists and type indexes, and waking and
// switching them as their objects are built, activated and deactivated.
#include "platform/engine/world.h"

#include <algorithm>
#include <cassert>

namespace engine {

size_t World::NextTypeKey() {
  static size_t next = 0;
  return next++;
}

void World::RegisterComponent(Component* c) {
  c->slot_ = components_.size();
  components_.push_back(c);
  if (c->runsUpdate_) {
    c->updateSlot_ = updaters_.size();
    updaters_.push_back(c);
  }
  if (c->runsLateUpdate_) {
    c->lateUpdateSlot_ = lateUpdaters_.size();
    lateUpdaters_.push_back(c);
  }
  if (buildDepth_ > 0) {
    pendingAwake_.emplace_back(c);
  } else if (c->gameObject_->activeInHierarchy()) {
    ActivateComponent(c);
  }
}

void World::UnregisterComponent(Component* c) {
  if (c->slot_ < components_.size() && components_[c->slot_] == c) {
    components_[c->slot_] = nullptr;
    ++freeSlots_;
    if (c->updateSlot_ < updaters_.size() && updaters_[c->updateSlot_] == c)
      updaters_[c->updateSlot_] = nullptr;
    if (c->lateUpdateSlot_ < lateUpdaters_.size() && lateUpdaters_[c->lateUpdateSlot_] == c)
      lateUpdaters_[c->lateUpdateSlot_] = nullptr;
  }
}

void World::CompactComponents() {
  if (freeSlots_ == 0) return;
  // Where each slot goes: the type indexes are moved along instead of being
  // read again from scratch (which asks every component its type).
  std::vector<uint32_t>& before = compactScratch_;  // survivors ahead of each old slot
  before.resize(components_.size() + 1);
  uint32_t kept = 0;
  for (size_t i = 0; i < components_.size(); ++i) {
    before[i] = kept;
    if (components_[i]) ++kept;
  }
  before[components_.size()] = kept;
  for (TypeIndex& index : typeIndexes_) {
    size_t out = 0;
    for (uint32_t slot : index.slots)
      if (components_[slot]) index.slots[out++] = before[slot];
    index.slots.resize(out);
    index.scanned = before[index.scanned];
  }
  // Each list loses its empty slots; every component learns where it now is.
  auto close = [](std::vector<Component*>& list, size_t Component::*slot) {
    std::erase(list, nullptr);
    for (size_t i = 0; i < list.size(); ++i) list[i]->*slot = i;
  };
  close(components_, &Component::slot_);
  close(updaters_, &Component::updateSlot_);
  close(lateUpdaters_, &Component::lateUpdateSlot_);
  freeSlots_ = 0;
}

void World::EndBuild() {
  assert(buildDepth_ > 0 && "EndBuild without BeginBuild");
  if (--buildDepth_ > 0) return;
  // Awake and OnEnable for everything built, in creation order, once the tree is whole.
  while (!pendingAwake_.empty()) {
    auto pending = std::move(pendingAwake_);
    pendingAwake_.clear();
    for (auto& ref : pending) {
      Component* c = ref.get();
      if (c && !c->destroyed_ && c->gameObject_->activeInHierarchy()) ActivateComponent(c);
    }
  }
}

void World::ActivateComponent(Component* c) {
  if (c->destroyed_ || c->dying_) return;
  // While building, components wake once the whole tree exists; those that
  // are awake already (objects from before the build) switch at once.
  if (buildDepth_ > 0 && !c->awoken_) {
    pendingAwake_.emplace_back(c);
    return;
  }
  Ref<Component> guard(c);
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
    if (!guard || c->destroyed_) return;
  }
  if (c->enabled_ && !c->enabledState_ && c->gameObject_->activeInHierarchy()) {
    c->enabledState_ = true;
    c->OnEnable();
    if (guard && !c->started_) pendingStart_.push_back(guard);
  }
}

void World::DeactivateComponent(Component* c, bool stopRoutines) {
  if (stopRoutines) StopRoutinesOf(c);
  if (!c->enabledState_) return;
  c->enabledState_ = false;
  c->OnDisable();
}

// Callbacks may destroy this object (its memory stays until the frame ends) or
// switch it again: stop as soon as it is gone or no longer in that state.
void World::ActivateTree(GameObject* go) {
  if (!go->activeSelf_) return;
  for (size_t i = 0; i < go->components_.size(); ++i) {
    ActivateComponent(go->components_[i].get());
    if (!go->alive() || !go->activeInHierarchy()) return;
  }
  for (size_t i = 0; i < go->children_.size(); ++i) {
    ActivateTree(go->children_[i].get());
    if (!go->alive() || !go->activeInHierarchy()) return;
  }
}

void World::DeactivateTree(GameObject* go) {
  if (!go->activeSelf_ && go->parent_ && !go->parent_->activeInHierarchy()) return;
  for (size_t i = 0; i < go->components_.size(); ++i) {
    DeactivateComponent(go->components_[i].get(), true);
    if (!go->alive()) return;
  }
  for (size_t i = 0; i < go->children_.size(); ++i) {
    GameObject* child = go->children_[i].get();
    if (child->activeSelf_) DeactivateTree(child);
    if (!go->alive()) return;
  }
}

}  // namespace engine
