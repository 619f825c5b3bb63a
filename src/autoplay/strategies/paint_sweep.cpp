#include "autoplay/strategies/paint_sweep.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/paint/paint_canvas.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/mesh_renderer.h"

namespace autoplay {

using engine::Vector2;

void DirtySpots::Sample(engine::Camera& camera, Vector2 lo, Vector2 hi, int columns) {
  dirty_.clear();
  surface_ = 0;
  float step = (hi.x - lo.x) / columns;
  for (float y = lo.y + step / 2; y < hi.y; y += step)
    for (float x = lo.x + step / 2; x < hi.x; x += step) {
      engine::RaycastHit hit;
      if (!engine::Physics::Raycast(camera.ScreenPointToRay(engine::Vector3(x, y, 0)), hit))
        continue;
      engine::GameObject* go = hit.collider->gameObject();
      if (!go->CompareTag(tag_)) continue;
      auto* canvas = go->GetComponent<engine::PaintCanvas>();
      auto* renderer = go->GetComponent<engine::MeshRenderer>();
      if (!canvas || !renderer || !renderer->material()) continue;
      engine::TexturePtr layer = canvas->GetPaintTexture(renderer->material()->name);
      if (!layer || layer->image.width == 0) continue;
      ++surface_;
      const engine::Image& image = layer->image;
      int px = std::clamp(static_cast<int>(hit.textureCoord.x * image.width), 0, image.width - 1);
      int py = std::clamp(static_cast<int>(hit.textureCoord.y * image.height), 0, image.height - 1);
      if (image.GetPixel(px, py).a < minAlpha_) dirty_.emplace_back(x, y);
    }
}

bool DirtySpots::GivenUp(Vector2 p) const {
  constexpr float kRadius = 20;  // pixels: about half a coarse grid step
  for (const Vector2& g : givenUp_)
    if (glm::length(p - g) < kRadius) return true;
  return false;
}

bool DirtySpots::Nearest(Vector2 from, Vector2& out) const {
  float best = 1e30f;
  bool skipGivenUp =
      std::any_of(dirty_.begin(), dirty_.end(), [this](const Vector2& p) { return !GivenUp(p); });
  for (const Vector2& p : dirty_) {
    if (skipGivenUp && GivenUp(p)) continue;
    float d = glm::length(p - from);
    if (d < best) {
      best = d;
      out = p;
    }
  }
  return best < 1e30f;
}

}  // namespace autoplay
