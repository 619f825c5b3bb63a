/*
 * Keeps one paint texture per material slot and stamps brush strokes into them. Rebuild gives each
 * slot its own material copy and a blank texture that both the layer and the material hold, so
 * paint written to the layer is what the material carries. Paint filters the hit and hands its
 * coordinate to PaintAt, which finds the UV island once and stamps the layers the options allow.
 * Strokes, fills and lookups by name go through EnsureLayers, so they can come before the layers
 * exist.
 */
#include "platform/engine/paint/paint_canvas.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/paint/paint_ops.h"
#include "platform/engine/render/mesh_renderer.h"

namespace engine {

// Discards existing paint. Without a renderer or materials the canvas stays empty, and the next
// EnsureLayers tries again.
void PaintCanvas::Rebuild() {
  layers_.clear();
  islands_ = {};
  auto* renderer = GetComponent<MeshRenderer>();
  if (!renderer || renderer->materials.empty()) return;
  int size = std::max(1, textureSize);
  for (auto& slot : renderer->materials) {
    // Copying keeps paint off other objects that share the material; an empty slot gets a default
    // one.
    auto material = slot ? std::make_shared<Material>(*slot) : std::make_shared<Material>();
    auto texture = std::make_shared<Texture2D>();
    texture->name = material->name;
    texture->image.Resize(size, size, kBlank);
    texture->repeat = false;
    material->SetTexture("_PaintTex", texture);
    slot = material;
    layers_.push_back({material->name, texture, material});
  }
  // A painted food shows its cooked and burnt layers through its base material.
  for (auto& layer : layers_)
    if (layer.material->kind == ShaderKind::PaintedFood) {
      if (layers_.size() > 1) layer.material->SetTexture("_CookedTex", layers_[1].texture);
      if (layers_.size() > 2) layer.material->SetTexture("_BurntTex", layers_[2].texture);
    }
  if (auto* filter = GetComponent<MeshFilter>(); filter && filter->mesh)
    islands_.Build(*filter->mesh, size, size, islandDilate);
}

void PaintCanvas::EnsureLayers() {
  if (layers_.empty()) Rebuild();
}

bool PaintCanvas::Paint(const Brush& brush, const RaycastHit& hit, const PaintOptions& options) {
  // A hit on some other object's collider carries that mesh's coordinates, not ours.
  if (hit.collider && hit.gameObject() != gameObject()) return false;
  return PaintAt(brush, hit.textureCoord, options, hit.triangleIndex);
}

bool PaintCanvas::PaintAt(const Brush& brush, Vector2 uv, const PaintOptions& options,
                          int triangleIndex) {
  EnsureLayers();
  // NaN needs its own test, as it would pass the range comparisons below.
  if (layers_.empty() || !std::isfinite(uv.x) || !std::isfinite(uv.y)) return false;
  if (uv.x < 0 || uv.y < 0 || uv.x > 1 || uv.y > 1) return false;
  int island = islands_.IslandAt(uv, triangleIndex);
  // Outlives the call, so its width must be reset per stamp; layers can share it because Rebuild
  // makes them all one size.
  thread_local PaintOps::Footprint footprint;
  footprint.width = -1;  // found again for this stamp by the first layer
  for (size_t i = 0; i < layers_.size(); ++i) {
    if (options.skipLayers & (1u << i)) continue;
    if (static_cast<int>(i) == burntLayer && !options.burnt) continue;
    PaintOps::Stamp(layers_[i].texture->image, brush, uv, &islands_, island, &footprint);
  }
  return true;
}

TexturePtr PaintCanvas::GetPaintTexture(std::string_view materialName) const {
  int i = LayerIndex(materialName);
  return i < 0 ? nullptr : layers_[i].texture;
}

int PaintCanvas::LayerIndex(std::string_view materialName) const {
  // Even a const lookup may have to build the layers first.
  const_cast<PaintCanvas*>(this)->EnsureLayers();
  // The first match wins when names repeat.
  for (size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i].name == materialName) return static_cast<int>(i);
  return -1;
}

int PaintCanvas::CountPainted(std::string_view materialName, int x0, int x1,
                              float threshold) const {
  TexturePtr t = GetPaintTexture(materialName);
  return t ? PaintOps::CountAlphaAtLeast(t->image, x0, x1, threshold) : 0;
}

void PaintCanvas::Clear(Color fill) {
  EnsureLayers();
  for (auto& layer : layers_) layer.texture->image.Fill(fill);
}

bool PaintCanvas::Fill(std::string_view materialName, Color fill) {
  TexturePtr t = GetPaintTexture(materialName);
  if (!t) return false;
  t->image.Fill(fill);
  return true;
}

bool PaintCanvas::ApplyToLayer(std::string_view materialName,
                               const std::function<void(Image&)>& op) {
  TexturePtr t = GetPaintTexture(materialName);
  // Calling an empty std::function would throw.
  if (!t || !op) return false;
  op(t->image);
  t->image.MarkDirty();
  return true;
}

}  // namespace engine
