/*
 * Switches a canvas between camera-drawn and overlay rendering, and offers a coroutine that delays
 * a callback.
 */
#include "progression/bonus_screen.h"

#include "platform/engine/render/camera.h"
#include "platform/engine/ui/canvas.h"

namespace ember::bonus {

void DrawThroughCamera(engine::ui::Canvas* canvas, engine::Camera* camera,
                       engine::Ref<engine::Camera>& remembered, bool withCamera) {
  if (camera) camera->SetEnabled(withCamera);
  if (!canvas) return;
  if (withCamera && camera) {
    // An already filled reference is kept, so a second call with the camera cannot replace the
    // canvas's original camera with `camera` itself.
    if (!remembered) remembered = canvas->worldCamera;
    canvas->renderMode = engine::ui::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
  } else {
    canvas->renderMode = engine::ui::RenderMode::ScreenSpaceOverlay;
    canvas->worldCamera = remembered;
  }
}

engine::Task After(float seconds, std::function<void()> action) {
  co_await engine::Seconds(seconds);
  action();
}

}  // namespace ember::bonus
