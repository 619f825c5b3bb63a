/*
 * Turns painted texels into figures a cleaning game can compare, and fades the leftover dirt. A
 * surface is resolved once into a PaintedSurface, which the strip counts and the fade then reuse.
 */
#include "minigames/common/paint_measure.h"

#include <algorithm>

#include "platform/engine/paint/paint_ops.h"
#include "platform/engine/render/mesh_renderer.h"

namespace ember {

bool MeasureSurfaceOf(engine::PaintCanvas& canvas, PaintedSurface& out) {
  auto* cache = canvas.GetComponent<TextureCache>();
  auto* renderer = canvas.GetComponent<engine::MeshRenderer>();
  if (!cache || !renderer || !renderer->material()) return false;
  engine::MaterialPtr material = renderer->material();
  engine::TexturePtr texture = canvas.GetPaintTexture(material->name);
  if (!texture) return false;
  out.canvas = &canvas;
  out.cache = cache;
  out.material = material;
  out.layer = material->name;
  out.width = texture->image.width;
  out.height = texture->image.height;
  // The fraction is dropped: a share of 0.8 on 512 x 512 gives 209715.
  out.paintable = static_cast<int>(cache->percentPaintCanFill * out.width * out.height);
  return true;
}

std::vector<PaintedSurface> FindPaintedSurfaces(engine::GameObject& root) {
  std::vector<PaintedSurface> surfaces;
  // Canvases that cannot be measured are left out, so the result may be empty.
  for (auto* canvas : root.GetComponentsInChildren<engine::PaintCanvas>(true)) {
    PaintedSurface surface;
    if (MeasureSurfaceOf(*canvas, surface)) surfaces.push_back(std::move(surface));
  }
  return surfaces;
}

int CountStrip(const PaintedSurface& surface, int strips, int j, float minAlpha) {
  if (!surface.canvas) return 0;
  auto [x0, x1] = engine::PaintOps::StripColumns(surface.width, strips, j);
  return surface.canvas->CountPainted(surface.layer, x0, x1, minAlpha);
}

float PaintingTimeBonus(float seconds) {
  // Grows linearly and then stays flat: 5 seconds give 0.1, 10 and 30 both give 0.2.
  return 0.2f * std::min(seconds / 10.0f, 1.0f);
}

void SetDirt(const std::vector<PaintedSurface>& surfaces, float alpha) {
  for (const auto& surface : surfaces)
    if (surface.material) surface.material->SetFloat("_AlphaTex", alpha);
}

// Takes its own copy of the list, which must last across frames.
engine::Task FadeOutDirt(std::vector<PaintedSurface> surfaces, float seconds) {
  float start = engine::Time::time();
  while (engine::Time::time() - start < seconds) {
    SetDirt(surfaces, 1 - (engine::Time::time() - start) / seconds);
    co_await engine::NextFrame();
  }
  // The last frame of the loop stops short of zero, so this finishes the fade. With zero seconds
  // the loop and its division are skipped.
  SetDirt(surfaces, 0);
}

}  // namespace ember
