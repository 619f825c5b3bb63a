// The world itself: which world is current, its end, the reset hooks, and what it
// tells every component about the application.
#include "platform/engine/world.h"

#include <cassert>

namespace engine {

namespace {

World* g_current = nullptr;

// A function-local static, so that a hook added while other statics are being initialized finds
// the vector already built.
std::vector<std::function<void()>>& ResetHooks() {
  static std::vector<std::function<void()>> hooks;
  return hooks;
}

}  // namespace

World::World() {
  previousCurrent_ = g_current;
  g_current = this;
}

World::~World() {
  World* before = g_current;
  // Callbacks run during teardown ask for World::Current(), and must get the world they belong to.
  g_current = this;
  destroying_ = true;
  // Routines first: their frames may hold references into objects.
  for (auto& r : routines_) r->DestroyFrames();
  routines_.clear();
  // Callbacks may destroy or create roots; take whatever is last each time.
  while (!roots_.empty()) {
    GameObject* go = roots_.back().get();
    DestroyImmediate(go);
    // DestroyImmediate normally takes the root out of the list itself. One still in last place was
    // refused, and is moved out by hand, or this loop would never end.
    if (!roots_.empty() && roots_.back().get() == go) {
      deadObjects_.push_back(std::move(roots_.back()));
      roots_.pop_back();
    }
  }
  deadObjects_.clear();
  deadComponents_.clear();
  for (int p = 0; p < static_cast<int>(SystemPhase::Count); ++p) systems_[p].clear();
  // If another world was current when the teardown began it stays current; otherwise the one from
  // before this world comes back.
  g_current = before == this ? previousCurrent_ : before;
  for (auto& hook : ResetHooks()) hook();
}

World& World::Current() {
  assert(g_current && "no World: create an engine::World before using the engine");
  return *g_current;
}

World* World::CurrentOrNull() {
  return g_current;
}

void World::MakeCurrent() {
  g_current = this;
}

// Hooks are kept for the whole process and run at the end of each world's destructor, once its
// objects are freed. Because a value is returned, a static initializer can do the registration.
int World::AddResetHook(std::function<void()> hook) {
  ResetHooks().push_back(std::move(hook));
  return static_cast<int>(ResetHooks().size());
}

void World::SendApplicationFocus(bool focused) {
  focused_ = focused;
  if (inputObserver_) inputObserver_->OnApplicationFocus(focused);
  for (size_t i = 0; i < components_.size(); ++i)
    if (Component* c = components_[i]; c && c->awoken_ && !c->destroyed_)
      c->OnApplicationFocus(focused);
}

void World::SendApplicationPause(bool paused) {
  if (inputObserver_) inputObserver_->OnApplicationPause(paused);
  for (size_t i = 0; i < components_.size(); ++i)
    if (Component* c = components_[i]; c && c->awoken_ && !c->destroyed_)
      c->OnApplicationPause(paused);
}

}  // namespace engine
