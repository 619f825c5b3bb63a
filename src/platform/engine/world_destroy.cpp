// Destruction: deferred to the end of the frame or at once, children before
// parents, with every callback run on objects that may vanish meanwhile.
#include "platform/engine/world.h"

#include <algorithm>

namespace engine {

void World::Destroy(Object* object, float delaySeconds) {
  if (!object || !object->alive()) return;
  if (delaySeconds > 0) {
    delayedDestroys_.push_back({Ref<Object>(object), time_.time + delaySeconds});
    return;
  }
  if (object->destroyQueued_) return;
  object->destroyQueued_ = true;
  destroyQueue_.emplace_back(object);
}

void World::DestroyImmediate(Object* object) {
  if (!object || !object->alive()) return;
  if (auto* c = dynamic_cast<Component*>(object)) {
    DestroyComponentNow(c);
    return;
  }
  auto* go = dynamic_cast<GameObject*>(object);
  // Already going (this call comes from one of its own callbacks): it goes
  // when they are done.
  if (!go || go->dying_) return;
  MarkDying(go);
  RunDestroyCallbacks(go);
  if (!go->alive()) return;  // a callback destroyed an ancestor, and this with it
  auto owned = DetachFromParent(go);
  ReleaseTree(go);
  if (owned) deadObjects_.push_back(std::move(owned));
}

void World::MarkDying(GameObject* go) {
  go->dying_ = true;
  for (auto& child : go->children_) MarkDying(child.get());
}

void World::RunDestroyCallbacks(GameObject* go) {
  // Children first, then this object's components: OnDisable, then OnDestroy.
  // Callbacks may destroy anything, this object included; memory stays until
  // the frame ends, so walk copies of the lists and stop once this is gone.
  std::vector<GameObject*> children;
  for (auto& child : go->children_) children.push_back(child.get());
  for (GameObject* child : children) {
    if (child->alive() && child->parent_ == go) RunDestroyCallbacks(child);
    if (!go->alive()) return;
  }
  std::vector<Component*> components;
  for (auto& c : go->components_) components.push_back(c.get());
  for (Component* c : components) {
    if (c->alive()) RunDestroyCallbacks(c);
    if (!go->alive()) return;
  }
}

void World::RunDestroyCallbacks(Component* c) {
  if (c->dying_) return;
  c->dying_ = true;
  StopRoutinesOf(c);
  if (c->enabledState_) {
    c->enabledState_ = false;
    c->OnDisable();
    if (!c->alive()) return;
  }
  c->destroyed_ = true;
  if (c->awoken_) c->OnDestroy();
}

void World::ReleaseTree(GameObject* go) {
  // Anything added during the callbacks goes too; nothing may point here after this.
  for (auto& child : go->children_) ReleaseTree(child.get());
  for (auto& c : go->components_) {
    StopRoutinesOf(c.get());
    c->destroyed_ = true;
    c->enabledState_ = false;
    UnregisterComponent(c.get());
    c->MarkDead();
  }
  go->MarkDead();
}

void World::DestroyComponentNow(Component* c) {
  // Its callbacks are running further up the stack: it goes with its object.
  if (c->dying_) return;
  RunDestroyCallbacks(c);
  if (!c->alive()) return;  // a callback destroyed its object meanwhile
  StopRoutinesOf(c);
  UnregisterComponent(c);
  c->MarkDead();
  auto& list = c->gameObject_->components_;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == c) {
      deadComponents_.push_back(std::move(*it));
      list.erase(it);
      c->gameObject_->componentsStamp_ = NextChangeStamp();
      c->gameObject_->transform_.MarkLayoutChanged();
      break;
    }
}

void World::FlushDestroyQueue() {
  for (size_t i = 0; i < delayedDestroys_.size();) {
    auto& d = delayedDestroys_[i];
    if (!d.target) {
      delayedDestroys_.erase(delayedDestroys_.begin() + i);
    } else if (time_.time + kTimeSlack >= d.at) {
      Destroy(d.target.get());
      delayedDestroys_.erase(delayedDestroys_.begin() + i);
    } else {
      ++i;
    }
  }
  // Callbacks may queue more; keep going until the queue is empty.
  while (!destroyQueue_.empty()) {
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& ref : queue)
      if (Object* o = ref.get()) DestroyImmediate(o);
  }
}

}  // namespace engine
