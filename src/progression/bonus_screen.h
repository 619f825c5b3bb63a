// Small pieces the bonus screens share: showing an object that may be gone,
// drawing a screen through its own camera (so a model or an effect can show in
// front of it) or as an overlay again, and running an action a little later.
#pragma once

#include <functional>

#include "platform/engine/engine.h"

namespace engine {
class Camera;
namespace ui {
class Canvas;
}
}  // namespace engine

namespace ember::bonus {

inline void SetShown(engine::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

// With the camera the canvas is drawn by `camera` (the canvas's own camera is
// remembered the first time); without, as an overlay with the remembered one.
// The camera runs only while it draws the canvas.
void DrawThroughCamera(engine::ui::Canvas* canvas, engine::Camera* camera,
                       engine::Ref<engine::Camera>& remembered, bool withCamera);

// A routine that waits `seconds` of game time, then runs `action`.
engine::Task After(float seconds, std::function<void()> action);

}  // namespace ember::bonus
