/*
 * Keeps two tables of named builder callbacks and gives the engine one build function per scene.
 * Building the start or game scene runs its table's callbacks, so content has to be registered
 * before that scene is built.
 */
#include "content/scenes/scene_registry.h"

#include <map>

#include "content/scenes/loading_scene.h"
#include "flow/data.h"
#include "platform/engine/engine.h"

namespace content {
namespace {

using Builders = std::map<std::string, std::function<void()>>;

// Constructed on the first call, so a registration made during static initialisation still finds a
// live map.
Builders& StartContent() {
  static Builders builders;
  return builders;
}

Builders& GameContent() {
  static Builders builders;
  return builders;
}

void BuildStartScene() {
  // A fresh Data component with every start screen: the level begins with the stored numbers.
  engine::GameObject::Create("Data")->AddComponent<Data>();
  // A builder must not call ClearSceneContent, because that would destroy the map entries this
  // loop is walking.
  for (auto& [name, build] : StartContent()) build();
}

void BuildGameScene() {
  for (auto& [name, build] : GameContent()) build();
}

}  // namespace

void RegisterStartSceneContent(std::string name, std::function<void()> builder) {
  StartContent()[std::move(name)] = std::move(builder);
}

void RegisterGameSceneContent(std::string name, std::function<void()> builder) {
  GameContent()[std::move(name)] = std::move(builder);
}

void ClearSceneContent() {
  StartContent().clear();
  GameContent().clear();
}

void RegisterGameScenes() {
  engine::SceneManager::RegisterScene("LoadingScene", BuildLoadingScene);
  engine::SceneManager::RegisterScene("StartScene", BuildStartScene);
  engine::SceneManager::RegisterScene("GameScene", BuildGameScene);
}

}  // namespace content
