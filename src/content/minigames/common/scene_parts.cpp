/*
 * Small helpers that create one placed object each: At makes the empty object, and the camera and
 * light helpers add their component to it. Positions and angles are local to the parent, so moving
 * the root moves the whole scene.
 */
#include "content/minigames/common/scene_parts.h"

#include "minigames/common/mini_game_camera.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/light.h"

namespace ember::content {

engine::GameObject* At(engine::GameObject* parent, const char* name, engine::Vector3 position,
                       engine::Vector3 euler) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  go->transform().SetLocalPosition(position);
  go->transform().SetLocalEulerAngles(euler);
  return go;
}

engine::Camera* AddMiniGameCamera(engine::GameObject* root, const char* name,
                                  engine::Vector3 position, engine::Vector3 euler,
                                  float fieldOfView) {
  engine::GameObject* go = At(root, name, position, euler);
  // The tag lets code that looks for the main camera find this one.
  go->SetTag("MainCamera");
  auto* cam = go->AddComponent<engine::Camera>();
  cam->fieldOfView = fieldOfView;
  cam->depth = 1;
  cam->backgroundColor = engine::Color::Bytes(52, 40, 36);
  // Added after the camera has been set up, on the same object.
  go->AddComponent<MiniGameCamera>();
  return cam;
}

void AddFillLight(engine::GameObject* root, const char* name, engine::Vector3 position,
                  float intensity) {
  auto* light = At(root, name, position)->AddComponent<engine::Light>();
  light->type = engine::LightType::Point;
  light->color = engine::Color::Bytes(255, 220, 180);
  light->intensity = intensity;
  // The reach is fixed at 9 units, so a brighter light does not reach further; a larger scene
  // needs more lights.
  light->range = 9;
}

}  // namespace ember::content
