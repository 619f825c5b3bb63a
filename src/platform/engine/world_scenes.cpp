// Scenes: a load waits for the next frame, then everything not kept goes and
// the scene's builder runs.
#include "platform/engine/world.h"

#include <algorithm>

#include "platform/engine/log.h"

namespace engine {

void World::LoadScene(std::string_view name) {
  // A second call before the change replaces the name, so only the last scene asked for is loaded.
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
  // Cleared before any callback runs, so that a LoadScene made by one of them stays pending for a
  // later pass.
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
  // Destroying changes roots_, so the roots are gathered first. They are held as Refs because the
  // callbacks of one may destroy another.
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
  // Listeners may add or remove others while they run, so a copy is walked; the count check skips
  // those removed meanwhile.
  auto listeners = sceneLoadedListeners_;
  for (auto& [id, fn] : listeners)
    if (sceneLoadedListeners_.count(id)) fn(name);
}

}  // namespace engine
