/*
 * Turns screen probes into a list of dirty points and picks the next one for a tool to visit.
 * Sample rebuilds that list from the paint's alpha, and Nearest searches only what the last Sample
 * left, so it must run first. Given-up points live in a separate list that Sample leaves alone, so
 * they outlast resampling.
 */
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
  // What each point's ray lands on stays while nothing moves; what the paint
  // looks like there is read afresh each time.
  for (const ScreenRayGrid::Probe& probe : grids_[columns].Look(camera, lo, hi, columns)) {
    engine::Collider* collider = probe.first.get();
    if (!collider) continue;
    engine::GameObject* go = collider->gameObject();
    if (!go->CompareTag(tag_)) continue;
    auto* canvas = go->GetComponent<engine::PaintCanvas>();
    auto* renderer = go->GetComponent<engine::MeshRenderer>();
    if (!canvas || !renderer || !renderer->material()) continue;
    engine::TexturePtr layer = canvas->GetPaintTexture(renderer->material()->name);
    if (!layer || layer->image.width == 0) continue;
    // Counted before the alpha test, so a zero count means no readable surface was hit, not that
    // it is clean.
    ++surface_;
    const engine::Image& image = layer->image;
    // A coordinate of 1.0 on a 512-pixel width gives 512, one past the end; the clamp makes it
    // 511.
    int px = std::clamp(static_cast<int>(probe.textureCoord.x * image.width), 0, image.width - 1);
    int py = std::clamp(static_cast<int>(probe.textureCoord.y * image.height), 0, image.height - 1);
    if (image.GetPixel(px, py).a < minAlpha_) dirty_.push_back(probe.screen);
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
  // When every dirty point is given up, none is skipped, so the nearest is tried again.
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
  // False only when no point was dirty; `out` is then untouched.
  return best < 1e30f;
}

}  // namespace autoplay
