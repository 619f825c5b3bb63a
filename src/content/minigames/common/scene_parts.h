// Pieces every mini-game scene is built from: placed empty objects, the
// mini-game's own camera (which takes over from the restaurant's while it
// plays) and a warm fill light in the grill stage's tones.
#pragma once

#include <string>

#include "platform/engine/engine.h"

namespace engine {
class Camera;
}

namespace ember::content {

// An empty object under `parent` at a local position and rotation.
engine::GameObject* At(engine::GameObject* parent, const char* name, engine::Vector3 position,
                       engine::Vector3 euler = {});
// A main camera (tagged "MainCamera", drawn over the restaurant's) with the
// warm dark background of the stage.
engine::Camera* AddMiniGameCamera(engine::GameObject* root, const char* name,
                                  engine::Vector3 position, engine::Vector3 euler,
                                  float fieldOfView);
// A warm point light over the scene.
void AddFillLight(engine::GameObject* root, const char* name, engine::Vector3 position,
                  float intensity);

}  // namespace ember::content
