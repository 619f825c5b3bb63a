// The world: every object, the frame loop, time, input, routines, scenes and the
// engine systems (physics, tweens, UI events, rendering) that hook into a frame.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/random.h"
#include "platform/engine/resources.h"

namespace engine {

// Where in a frame a system runs. A frame: input, time, scene load, Start,
// EarlyUpdate systems (UI events), Physics systems (then contacts), Update,
// routines, Animation systems (tweens, animators), LateUpdate, PostLateUpdate
// systems (particles, audio, layout), destruction, Render systems, end-of-frame
// routines.
enum class SystemPhase { EarlyUpdate, Physics, Animation, PostLateUpdate, Render, Count };

class System {
 public:
  virtual ~System() = default;
  virtual void Tick(World& world) = 0;
  // True while work on another thread is outstanding whose result changes what
  // the next frames do (a fetch the loading scene waits for). Runs that must
  // replay exactly wait for it between frames; each such work has its own deadline.
  virtual bool HasPendingWork() const { return false; }
};

// Sees what the game gets: each frame's input once it is sampled, and the
// application's focus and pause changes (a recording of the run watches).
class InputObserver {
 public:
  virtual ~InputObserver() = default;
  // In each frame after its input is sampled, before time moves on: the frame
  // being begun is time().frameCount + 1.
  virtual void OnFrameInput(World& world) = 0;
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
};

struct TimeState {
  double time = 0;              // game seconds, scaled
  double unscaledTime = 0;      // seconds since start, not scaled
  float deltaTime = 0;          // this frame's scaled step
  float unscaledDeltaTime = 0;  // this frame's step
  float smoothDeltaTime = 0;    // a smoothed deltaTime
  int64_t frameCount = 0;       // frames begun since start; the first frame is 1
  float timeScale = 1;
  int targetFrameRate = 60;  // the fixed step headless is 1 / this
  float maximumDeltaTime = 1.0f / 3.0f;
};

struct ScreenState {
  int width = 540;
  int height = 960;
  float dpi = 160;
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world the static facades read; the newest live world unless changed.
  static World& Current();
  static World* CurrentOrNull();
  void MakeCurrent();

  // --- objects ---
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // Deferred to the end of the frame; harmless twice. A delay destroys later (game time).
  void Destroy(Object* object, float delaySeconds = 0);
  void DestroyImmediate(Object* object);
  void DontDestroyOnLoad(GameObject* object);
  GameObject* Instantiate(const Template& source, const Vector3& position,
                          const Quaternion& rotation, Transform* parent = nullptr);
  GameObject* Instantiate(const Template& source, Transform* parent = nullptr);
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

  // Active objects only, depth first over the roots; the name may be a path "A/B".
  // Looks only at the objects of that name (an index kept as objects come,
  // go and are renamed), so a search that finds nothing costs next to nothing.
  GameObject* Find(std::string_view nameOrPath) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  // In creation order. Cheap to call every frame: each type keeps an index of
  // its components, extended as components are added.
  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (uint32_t slot : SlotsOf<T>())
      if (auto* t = ComponentCast<T>(components_[slot]); t && (includeInactive || IsActive(t)))
        return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (uint32_t slot : SlotsOf<T>())
      if (auto* t = ComponentCast<T>(components_[slot]); t && (includeInactive || IsActive(t)))
        out.push_back(t);
    return out;
  }

  // While building (a scene or a template), Awake/OnEnable wait until the whole
  // tree exists, so builders can set fields first.
  void BeginBuild() { ++buildDepth_; }
  void EndBuild();
  bool building() const { return buildDepth_ > 0; }

  // --- scenes ---
  void LoadScene(std::string_view name);  // applied at the start of the next frame
  const std::string& activeSceneName() const { return activeScene_; }
  const std::string& pendingSceneName() const { return pendingScene_; }
  int AddSceneLoadedListener(std::function<void(const std::string&)> listener);
  void RemoveSceneLoadedListener(int id);

  // --- frames ---
  void Step(double frameSeconds);  // one frame that took this long (measured in a window)
  void StepFixed();                // one frame of 1 / targetFrameRate
  void RunFrames(int frames);
  // Steps until the predicate holds; false if `maxFrames` passed first.
  bool RunUntil(const std::function<bool()>& predicate, int maxFrames);
  void RunSeconds(double gameSeconds);
  double fixedFrameStep() const;
  // Some system has outstanding work the game waits for (see System::HasPendingWork).
  bool HasPendingWork() const;
  // Sleeps until no system has such work; returns at once when none has. A
  // guard of `limitSeconds` keeps a faulty system from holding the run for ever.
  void WaitForPendingWork(double limitSeconds = 60);

  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  RandomGenerator& random() { return random_; }
  InputState& input() { return input_; }
  RawInput& rawInput() { return rawInput_; }
  void SetInputDriver(InputDriver* driver) { inputDriver_ = driver; }
  InputDriver* inputDriver() const { return inputDriver_; }
  void SetInputObserver(InputObserver* observer) { inputObserver_ = observer; }  // not owned
  ScreenState& screen() { return screen_; }

  // Application state.
  const std::filesystem::path& dataDir() const { return dataDir_; }
  void SetDataDir(std::filesystem::path dir) { dataDir_ = std::move(dir); }
  // Nothing can be written in the data directory: what is stored is read, and
  // every change stays in memory.
  bool dataDirReadOnly() const { return dataDirReadOnly_; }
  void SetDataDirReadOnly(bool readOnly) { dataDirReadOnly_ = readOnly; }
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  bool focused() const { return focused_; }
  void SendApplicationFocus(bool focused);
  void SendApplicationPause(bool paused);

  // --- systems ---
  template <typename T>
  T& GetSystem() {
    auto it = systemsByType_.find(std::type_index(typeid(T)));
    if (it != systemsByType_.end()) return *static_cast<T*>(it->second);
    auto owned = std::make_unique<T>();
    T* raw = owned.get();
    AddSystem(T::kPhase, std::move(owned), std::type_index(typeid(T)));
    return *raw;
  }
  template <typename T>
  T* FindSystem() const {
    auto it = systemsByType_.find(std::type_index(typeid(T)));
    return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
  }
  void AddSystem(SystemPhase phase, std::unique_ptr<System> system, std::type_index type);

  // --- routines ---
  Coroutine StartRoutine(Component* owner, Task task);  // owner null: the world's own
  void StopRoutine(uint64_t id);
  void StopRoutinesOf(const Component* owner);
  size_t routineCount() const;  // routines still running

  // Hooks run at the end of every world's destruction and at reset; the game
  // registers one that clears its statics so each test starts fresh.
  static int AddResetHook(std::function<void()> hook);

  size_t componentCount() const { return components_.size() - freeSlots_; }

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;

  static bool IsActive(const Component* c) { return c->isActiveAndEnabled(); }
  // A little slack so that sums of frame steps reach the times they aim at.
  static constexpr double kTimeSlack = 1e-6;

  // Slots in components_ holding a T (or a type derived from it), found by
  // scanning only the components registered since the last look. Destroyed
  // ones leave null slots; compacting the list starts every index afresh.
  struct TypeIndex {
    std::vector<uint32_t> slots;
    size_t scanned = 0;
  };
  static size_t NextTypeKey();
  template <typename T>
  static size_t TypeKey() {
    static const size_t key = NextTypeKey();
    return key;
  }
  template <typename T>
  const std::vector<uint32_t>& SlotsOf() const {
    size_t key = TypeKey<T>();
    if (key >= typeIndexes_.size()) typeIndexes_.resize(key + 1);
    TypeIndex& index = typeIndexes_[key];
    for (; index.scanned < components_.size(); ++index.scanned)
      if (ComponentCast<T>(components_[index.scanned]))
        index.slots.push_back(static_cast<uint32_t>(index.scanned));
    return index.slots;
  }
  void IndexName(GameObject* go);
  void UnindexName(GameObject* go, std::string_view name);
  // The live objects of that name a walk from the roots would reach, in the
  // order it would; whether more share the name than the index is used for.
  std::vector<GameObject*> ReachableNamed(std::string_view name) const;
  bool ManyNamed(std::string_view name) const;
  void RegisterComponent(Component* c);
  void UnregisterComponent(Component* c);
  void ActivateComponent(Component* c);
  void DeactivateComponent(Component* c, bool stopRoutines);
  void ActivateTree(GameObject* go);
  void DeactivateTree(GameObject* go);
  void MarkDying(GameObject* go);
  void RunDestroyCallbacks(GameObject* go);
  void RunDestroyCallbacks(Component* c);
  void DestroyComponentNow(Component* c);
  void ReleaseTree(GameObject* go);
  void FlushDestroyQueue();
  void ApplyPendingScene();
  void RunStarts();
  void RunSystems(SystemPhase phase);
  void ResumeRoutines(bool endOfFrame);
  void Resume(Routine& routine);
  void CompactComponents();
  std::unique_ptr<GameObject> DetachFromParent(GameObject* go);
  void AttachTo(GameObject* go, GameObject* parent, std::unique_ptr<GameObject> owned);

  TimeState time_;
  RandomGenerator random_;
  InputState input_;
  RawInput rawInput_;
  InputDriver* inputDriver_ = nullptr;
  InputObserver* inputObserver_ = nullptr;
  ScreenState screen_;
  std::filesystem::path dataDir_;
  bool dataDirReadOnly_ = false;
  bool quitRequested_ = false;
  bool focused_ = true;

  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  // Every object not yet freed, by name (see Find); declared before every
  // list that owns objects, so it outlives them.
  std::unordered_map<std::string, std::vector<GameObject*>, NameHash, std::equal_to<>> byName_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<Component*> components_;  // creation order; null slots until compacted
  size_t freeSlots_ = 0;
  // The components whose types have an Update (a LateUpdate), in creation
  // order, so the frame loop visits only those; null slots until compacted.
  std::vector<Component*> updaters_;
  std::vector<Component*> lateUpdaters_;
  mutable std::vector<TypeIndex> typeIndexes_;  // by TypeKey<T>()
  std::vector<uint32_t> compactScratch_;        // kept between compactions
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<Component>> pendingAwake_;
  int buildDepth_ = 0;
  std::vector<Ref<Object>> destroyQueue_;
  struct DelayedDestroy {
    Ref<Object> target;
    double at;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  // Destroyed at once but kept in memory until the frame ends: code still on
  // the stack (the callback or routine that destroyed them) may touch them.
  std::vector<std::unique_ptr<GameObject>> deadObjects_;
  std::vector<std::unique_ptr<Component>> deadComponents_;
  bool destroying_ = false;

  std::string activeScene_;
  std::string pendingScene_;
  bool scenePending_ = false;
  std::map<int, std::function<void(const std::string&)>> sceneLoadedListeners_;
  int nextListenerId_ = 1;

  std::vector<std::unique_ptr<Routine>> routines_;
  uint64_t nextRoutineId_ = 1;

  std::vector<std::unique_ptr<System>> systems_[static_cast<int>(SystemPhase::Count)];
  std::map<std::type_index, System*> systemsByType_;
  World* previousCurrent_ = nullptr;
};

// Free functions that read the current world, as game code expects them.
inline void Destroy(Object* object, float delaySeconds = 0) {
  if (object) World::Current().Destroy(object, delaySeconds);
}
inline void DestroyImmediate(Object* object) {
  if (object) World::Current().DestroyImmediate(object);
}
inline void DontDestroyOnLoad(GameObject* object) {
  World::Current().DontDestroyOnLoad(object);
}
// Null when the template is null.
GameObject* Instantiate(const Template* source, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(const Template* source, Transform* parent = nullptr);
template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
  return World::Current().FindObjectOfType<T>(includeInactive);
}
template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  return World::Current().FindObjectsOfType<T>(includeInactive);
}

}  // namespace engine
