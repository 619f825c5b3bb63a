// Content registries: templates (prefabs) by path, scenes by name, text
// resources from assets/, sprites by name. A missing one answers none.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/sprite.h"

namespace engine {

class GameObject;
class Transform;

// A builder that fills a fresh root object; Instantiate runs it.
struct Template {
  std::string path;  // "burnerGroup/burnerGroup3"
  std::string name;  // last part of the path
  std::function<void(GameObject& root)> build;
};

namespace Resources {
void RegisterTemplate(std::string path, std::function<void(GameObject& root)> build);
// The template at a path, or null when there is none.
const Template* LoadTemplate(std::string_view path);
std::vector<std::string> TemplatePaths(std::string_view folder = "");

// Text resources: files under the assets folder by name (with or without
// extension .csv, .txt, .json), or registered in memory (tests, generated tables).
std::optional<std::string> LoadText(std::string_view name);
void RegisterText(std::string name, std::string content);
void UnregisterText(std::string_view name);
void SetAssetsDir(std::filesystem::path dir);
const std::filesystem::path& assetsDir();

void RegisterSprite(std::shared_ptr<Sprite> sprite);
SpritePtr GetSprite(std::string_view name);  // null when missing
std::vector<std::string> SpriteNames();
}  // namespace Resources

namespace SceneManager {
using SceneBuilder = std::function<void()>;
void RegisterScene(std::string name, SceneBuilder builder);
bool HasScene(std::string_view name);
// Loads a scene at the start of the next frame (of the current world).
void LoadScene(std::string_view name);
void ReloadActiveScene();
const std::string& activeSceneName();
// Called after a scene has been built and its objects woken.
int AddSceneLoadedListener(std::function<void(const std::string&)> listener);
void RemoveSceneLoadedListener(int id);
const SceneBuilder* FindScene(std::string_view name);
}  // namespace SceneManager

}  // namespace engine
