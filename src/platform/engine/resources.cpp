/*
 * Keeps the engine's content in process-wide maps keyed by name: templates, texts, sprites and
 * scene builders, next to the assets folder's path. Registering under a name already taken
 * replaces the earlier entry, and a failed lookup gives null or nullopt. Texts can also come from
 * disk, with the folder worked out on first need. Loading scenes and listening for loads are
 * handed to the current World, while the builders stay in the maps here.
 */
#include "platform/engine/resources.h"

#include <fstream>
#include <map>
#include <sstream>

#include "platform/engine/log.h"
#include "platform/engine/world.h"

namespace engine {
namespace {

// std::less<> lets a string_view be looked up without building a string. Map nodes stay put when
// others are added, so pointers from LoadTemplate and FindScene survive later registrations;
// registering the same key again changes what they point to.
struct Registry {
  std::map<std::string, Template, std::less<>> templates;
  std::map<std::string, std::string, std::less<>> texts;
  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
  std::map<std::string, SceneManager::SceneBuilder, std::less<>> scenes;
  std::filesystem::path assets;
};

// Built on the first call, so static initialisers in other source files can register content
// whatever their order.
Registry& Reg() {
  static Registry registry;
  return registry;
}

// EMBER_ASSETS_DIR first; then, from the binary's own place, the installed
// layout (bin/../share/ember-grill, wherever the tree was moved) and a build
// folder's (assets/ beside it or one up); last the source tree it was built from.
std::filesystem::path DefaultAssetsDir() {
  // An empty variable counts as unset; a set one is returned without checking that the folder
  // exists.
  if (const char* env = std::getenv("EMBER_ASSETS_DIR"); env && *env) return env;
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    std::filesystem::path bin = exe.parent_path();
    for (auto dir : {bin / EMBER_ASSETS_FROM_BINARY, bin / "assets", bin.parent_path() / "assets"})
      if (std::filesystem::is_directory(dir, ec)) return dir.lexically_normal();
  }
  return EMBER_SOURCE_ASSETS_DIR;
}

// Resource names come from tables and the store: keep them inside the assets folder.
bool SafeName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos)
    return false;
  size_t start = 0;
  // Checks whole parts between slashes: "a/../b" is refused at its second part, while "a..b"
  // passes. With <=, a trailing slash still gets its empty last part examined.
  while (start <= name.size()) {
    size_t slash = name.find('/', start);
    std::string_view part = name.substr(
        start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (part == ".." || part == ".") return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return name.find('\0') == std::string_view::npos;
}

}  // namespace

namespace Resources {

void RegisterTemplate(std::string path, std::function<void(GameObject& root)> build) {
  Template t;
  t.path = path;
  // "burnerGroup/burnerGroup3" has its slash at 11, so the name starts at 12: "burnerGroup3".
  size_t slash = path.rfind('/');
  t.name = slash == std::string::npos ? path : path.substr(slash + 1);
  t.build = std::move(build);
  Reg().templates[path] = std::move(t);
}

const Template* LoadTemplate(std::string_view path) {
  auto it = Reg().templates.find(path);
  return it == Reg().templates.end() ? nullptr : &it->second;
}

std::vector<std::string> TemplatePaths(std::string_view folder) {
  std::vector<std::string> out;
  // A plain prefix test: "burner" also matches "burnerGroup/x", so end the folder with a slash to
  // confine it. An empty folder lists every path, in sorted order.
  for (auto& [path, t] : Reg().templates)
    if (path.compare(0, folder.size(), folder) == 0) out.push_back(path);
  return out;
}

std::optional<std::string> LoadText(std::string_view name) {
  // Registered texts win over files and are found before the name check, so their names needn't be
  // valid paths.
  auto it = Reg().texts.find(name);
  if (it != Reg().texts.end()) return it->second;
  if (!SafeName(name)) return std::nullopt;
  const auto& dir = assetsDir();
  for (const char* ext : {"", ".csv", ".txt", ".json"}) {
    std::filesystem::path file = dir / (std::string(name) + ext);
    std::error_code ec;
    // Skips a folder that has the bare name, so "levels" can still find levels.csv beside levels/.
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    std::ifstream in(file, std::ios::binary);
    if (!in) continue;
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
  }
  return std::nullopt;
}

void RegisterText(std::string name, std::string content) {
  Reg().texts[std::move(name)] = std::move(content);
}

void UnregisterText(std::string_view name) {
  auto it = Reg().texts.find(name);
  if (it != Reg().texts.end()) Reg().texts.erase(it);
}

void SetAssetsDir(std::filesystem::path dir) {
  Reg().assets = std::move(dir);
}

const std::filesystem::path& assetsDir() {
  // The result is kept, so later changes to the environment have no effect; setting an empty path
  // makes the next call search again.
  if (Reg().assets.empty()) Reg().assets = DefaultAssetsDir();
  return Reg().assets;
}

void RegisterSprite(std::shared_ptr<Sprite> sprite) {
  if (!sprite) return;
  std::string name = sprite->name;
  Reg().sprites[name] = std::move(sprite);
}

SpritePtr GetSprite(std::string_view name) {
  auto it = Reg().sprites.find(name);
  return it == Reg().sprites.end() ? nullptr : it->second;
}

std::vector<std::string> SpriteNames() {
  std::vector<std::string> out;
  for (auto& [name, s] : Reg().sprites) out.push_back(name);
  return out;
}

}  // namespace Resources

namespace SceneManager {

void RegisterScene(std::string name, SceneBuilder builder) {
  Reg().scenes[std::move(name)] = std::move(builder);
}

bool HasScene(std::string_view name) {
  return Reg().scenes.count(name) > 0;
}

const SceneBuilder* FindScene(std::string_view name) {
  auto it = Reg().scenes.find(name);
  return it == Reg().scenes.end() ? nullptr : &it->second;
}

void LoadScene(std::string_view name) {
  World::Current().LoadScene(name);
}

void ReloadActiveScene() {
  World::Current().LoadScene(World::Current().activeSceneName());
}

const std::string& activeSceneName() {
  return World::Current().activeSceneName();
}

// The listener joins whichever world is current now, so remove its id while that world is current.
int AddSceneLoadedListener(std::function<void(const std::string&)> listener) {
  return World::Current().AddSceneLoadedListener(std::move(listener));
}

void RemoveSceneLoadedListener(int id) {
  World::Current().RemoveSceneLoadedListener(id);
}

}  // namespace SceneManager

}  // namespace engine
