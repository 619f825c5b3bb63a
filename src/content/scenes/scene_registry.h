// The game's three scenes. "LoadingScene" is built here; "StartScene" and
// "GameScene" are filled by the content of other modules through the hooks
// below (each named, so registering twice replaces). Until a module fills a
// scene, small stand-ins keep the flow running end to end.
#pragma once

#include <functional>
#include <string>

namespace content {

void RegisterGameScenes();

// Builders run, in name order, when the scene is built (after its Data component).
void RegisterStartSceneContent(std::string name, std::function<void()> builder);
void RegisterGameSceneContent(std::string name, std::function<void()> builder);
void ClearSceneContent();

}  // namespace content
