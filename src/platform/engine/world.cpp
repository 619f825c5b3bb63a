#include "platform/engine/world.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <thread>

#include "platform/engine/log.h"

namespace engine {
namespace {

World* g_current = nullptr;

std::vector<std::function<void()>>& ResetHooks() {
  static std::vector<std::function<void()>> hooks;
  return hooks;
}

// A little slack so that sums of frame steps reach the times they aim at.
constexpr double kTimeSlack = 1e-6;

}  // namespace

// --- random ---

int RandomGenerator::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return minInclusive + static_cast<int>(engine_() % span);
}

float RandomGenerator::Range(float minInclusive, float maxInclusive) {
  // 24 random bits over 2^24 - 1 steps, so both ends can come up.
  double u = static_cast<double>(engine_() >> 40) / static_cast<double>((1u << 24) - 1);
  return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * u);
}

Vector3 RandomGenerator::insideUnitSphere() {
  for (;;) {
    Vector3 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(v, v) <= 1.0f) return v;
  }
}

Vector2 RandomGenerator::insideUnitCircle() {
  for (;;) {
    Vector2 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(v, v) <= 1.0f) return v;
  }
}

// --- world ---

World::World() {
  previousCurrent_ = g_current;
  g_current = this;
}

World::~World() {
  World* before = g_current;
  g_current = this;
  destroying_ = true;
  // Routines first: their frames may hold references into objects.
  for (auto& r : routines_) r->DestroyFrames();
  routines_.clear();
  // Callbacks may destroy or create roots; take whatever is last each time.
  while (!roots_.empty()) {
    GameObject* go = roots_.back().get();
    DestroyImmediate(go);
    if (!roots_.empty() && roots_.back().get() == go) {
      deadObjects_.push_back(std::move(roots_.back()));
      roots_.pop_back();
    }
  }
  deadObjects_.clear();
  deadComponents_.clear();
  for (int p = 0; p < static_cast<int>(SystemPhase::Count); ++p) systems_[p].clear();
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

int World::AddResetHook(std::function<void()> hook) {
  ResetHooks().push_back(std::move(hook));
  return static_cast<int>(ResetHooks().size());
}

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

// --- lifecycle ---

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

// --- scenes ---

void World::LoadScene(std::string_view name) {
  pendingScene_ = std::string(name);
  scenePending_ = true;
}

int World::AddSceneLoadedListener(std::function<void(const std::string&)> listener) {
  int id = nextListenerId_++;
  sceneLoadedListeners_[id] = std::move(listener);
  return id;
}

void World::RemoveSceneLoadedListener(int id) {
  sceneLoadedListeners_.erase(id);
}

void World::ApplyPendingScene() {
  if (!scenePending_) return;
  scenePending_ = false;
  std::string name = std::move(pendingScene_);
  pendingScene_.clear();
  const SceneManager::SceneBuilder* builder = SceneManager::FindScene(name);
  if (!builder) {
    Debug::LogError(Str("Scene '", name, "' is not registered; staying in '", activeScene_, "'"));
    return;
  }
  // Everything but the persistent roots goes, with its callbacks.
  std::vector<Ref<GameObject>> doomed;
  for (auto& root : roots_)
    if (!root->persistent_) doomed.emplace_back(root.get());
  for (auto& ref : doomed)
    if (GameObject* go = ref.get()) DestroyImmediate(go);
  destroyQueue_.erase(std::remove_if(destroyQueue_.begin(), destroyQueue_.end(),
                                     [](const Ref<Object>& r) { return !r; }),
                      destroyQueue_.end());
  activeScene_ = name;
  BeginBuild();
  (*builder)();
  EndBuild();
  auto listeners = sceneLoadedListeners_;
  for (auto& [id, fn] : listeners)
    if (sceneLoadedListeners_.count(id)) fn(name);
}

// --- frames ---

double World::fixedFrameStep() const {
  return time_.targetFrameRate > 0 ? 1.0 / time_.targetFrameRate : 1.0 / 60.0;
}

bool World::HasPendingWork() const {
  for (const auto& list : systems_)
    for (const auto& system : list)
      if (system->HasPendingWork()) return true;
  return false;
}

void World::WaitForPendingWork(double limitSeconds) {
  auto start = std::chrono::steady_clock::now();
  while (HasPendingWork()) {
    if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >
        limitSeconds) {
      Debug::LogWarning(Str("waited ", limitSeconds, " s for work on other threads; going on"));
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void World::StepFixed() {
  Step(fixedFrameStep());
}

void World::RunFrames(int frames) {
  for (int i = 0; i < frames && !quitRequested_; ++i) StepFixed();
}

bool World::RunUntil(const std::function<bool()>& predicate, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (predicate()) return true;
    StepFixed();
  }
  return predicate();
}

void World::RunSeconds(double gameSeconds) {
  double end = time_.time + gameSeconds - kTimeSlack;
  int guard = 0;
  while (time_.time < end && guard++ < 10'000'000 && !quitRequested_) {
    if (time_.timeScale <= 0) break;
    StepFixed();
  }
}

void World::RunStarts() {
  while (!pendingStart_.empty()) {
    auto pending = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& ref : pending) {
      Component* c = ref.get();
      if (!c || c->started_ || !c->enabledState_) continue;
      c->started_ = true;
      c->Start();
    }
  }
}

void World::RunSystems(SystemPhase phase) {
  auto& list = systems_[static_cast<int>(phase)];
  for (size_t i = 0; i < list.size(); ++i) list[i]->Tick(*this);
}

void World::AddSystem(SystemPhase phase, std::unique_ptr<System> system, std::type_index type) {
  systemsByType_[type] = system.get();
  systems_[static_cast<int>(phase)].push_back(std::move(system));
}

void World::Step(double frameSeconds) {
  g_current = this;

  // 1. Input.
  if (inputDriver_) inputDriver_->Sample(rawInput_);
  input_.BeginFrame(rawInput_);
  if (inputObserver_) inputObserver_->OnFrameInput(*this);

  // 2. Time.
  double step = std::clamp(frameSeconds, 0.0, static_cast<double>(time_.maximumDeltaTime));
  time_.unscaledDeltaTime = static_cast<float>(step);
  time_.deltaTime = static_cast<float>(step * time_.timeScale);
  time_.unscaledTime += step;
  time_.time += step * time_.timeScale;
  time_.smoothDeltaTime =
      time_.frameCount == 0
          ? time_.deltaTime
          : time_.smoothDeltaTime + (time_.deltaTime - time_.smoothDeltaTime) * 0.2f;
  ++time_.frameCount;

  // 3. Scene load, 4. Start.
  ApplyPendingScene();
  RunStarts();
  RunSystems(SystemPhase::EarlyUpdate);
  RunStarts();

  // 5. Physics (systems deliver their contacts after the step).
  RunSystems(SystemPhase::Physics);

  // 6. Update, routines, tweens and animators, LateUpdate.
  for (size_t i = 0, n = updaters_.size(); i < n && i < updaters_.size(); ++i) {
    Component* c = updaters_[i];
    if (c && c->started_ && c->enabledState_) c->Update();
  }
  ResumeRoutines(false);
  RunSystems(SystemPhase::Animation);
  for (size_t i = 0, n = lateUpdaters_.size(); i < n && i < lateUpdaters_.size(); ++i) {
    Component* c = lateUpdaters_[i];
    if (c && c->started_ && c->enabledState_) c->LateUpdate();
  }
  RunSystems(SystemPhase::PostLateUpdate);

  // 7. Deferred destruction; memory of everything destroyed this frame goes too.
  FlushDestroyQueue();
  CompactComponents();
  deadObjects_.clear();
  deadComponents_.clear();

  // 8. Render, 9. end-of-frame routines.
  RunSystems(SystemPhase::Render);
  ResumeRoutines(true);
}

// --- routines ---

Coroutine World::StartRoutine(Component* owner, Task task) {
  // While the world goes, nothing would resume or free a new routine.
  if (!task.valid() || destroying_) return {};
  auto routine = std::make_unique<Routine>();
  routine->id = nextRoutineId_++;
  routine->owner.Reset(owner);
  routine->hasOwner = owner != nullptr;
  auto h = task.Release();
  h.promise().routine = routine.get();
  routine->stack.push_back(h);
  Routine* raw = routine.get();
  routines_.push_back(std::move(routine));
  Resume(*raw);
  // A routine that ended at once is dropped with the others at the next resume pass.
  if (raw->done) raw->DestroyFrames();
  return Coroutine{raw->id};
}

void World::Resume(Routine& routine) {
  if (routine.done || routine.stack.empty()) {
    routine.done = true;
    return;
  }
  Routine* previous = Routine::current;
  Routine::current = &routine;
  routine.running = true;
  routine.wait = {};
  routine.stack.back().resume();
  routine.running = false;
  Routine::current = previous;
  if (routine.stack.empty()) routine.done = true;
}

size_t World::routineCount() const {
  return static_cast<size_t>(
      std::count_if(routines_.begin(), routines_.end(), [](const auto& r) { return !r->done; }));
}

void World::StopRoutine(uint64_t id) {
  for (auto& r : routines_) {
    if (r->id != id || r->done) continue;
    if (r->running)
      r->done = true;  // ends at its next wait; its frame cannot go while it runs
    else
      r->DestroyFrames();
  }
}

void World::StopRoutinesOf(const Component* owner) {
  for (size_t i = 0; i < routines_.size(); ++i) {
    Routine& r = *routines_[i];
    if (r.done || !r.hasOwner) continue;
    Component* o = r.owner.get();
    if (o != owner && o != nullptr) continue;
    if (r.running)
      r.done = true;
    else
      r.DestroyFrames();
  }
}

void World::ResumeRoutines(bool endOfFrame) {
  const int64_t frame = time_.frameCount;
  // Routines started while resuming wait for their own turn.
  size_t count = routines_.size();
  for (size_t i = 0; i < count && i < routines_.size(); ++i) {
    Routine& r = *routines_[i];
    if (r.done) continue;
    if (r.hasOwner && !r.owner) {
      r.DestroyFrames();
      continue;
    }
    const Wait& w = r.wait;
    bool ready = false;
    if (endOfFrame) {
      ready = w.kind == Wait::Kind::EndOfFrame && frame > w.afterFrame;
    } else if (frame > w.afterFrame) {
      switch (w.kind) {
        case Wait::Kind::NextFrame:
          ready = true;
          break;
        case Wait::Kind::GameTime:
          ready = time_.time + kTimeSlack >= w.until;
          break;
        case Wait::Kind::RealTime:
          ready = time_.unscaledTime + kTimeSlack >= w.until;
          break;
        case Wait::Kind::Until:
          ready = !w.predicate || w.predicate();
          break;
        default:
          break;
      }
    }
    if (ready) Resume(r);
    if (r.done) r.DestroyFrames();
  }
  routines_.erase(
      std::remove_if(routines_.begin(), routines_.end(), [](const auto& r) { return r->done; }),
      routines_.end());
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
