// A paintable object: one paint layer per material slot of its MeshRenderer,
// each an RGBA8 texture named after that material ("Mat_Well", "Mat_Burnt"),
// starting transparent white (so a pass that only raises alpha shows white,
// which the food shader tints with its cooked colour). A stroke stamps the
// brush at a ray hit's texture coordinate into every layer it includes; the
// renderer shows the layers through the material textures that
// render/material.h lists. Layers missing at Awake (no materials yet) are made
// on first use.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/paint/brush.h"
#include "platform/engine/paint/uv_islands.h"
#include "platform/engine/physics/raycast_hit.h"
#include "platform/engine/render/material.h"

namespace engine {

// Which layers one stroke paints.
struct PaintOptions {
  bool burnt = false;       // also paint the canvas's burnt layer (left out otherwise)
  uint32_t skipLayers = 0;  // bit i leaves layer i out of this stroke
};

struct PaintLayer {
  std::string name;      // the material's name
  TexturePtr texture;    // what the brush paints; the renderer uploads it on version changes
  MaterialPtr material;  // this canvas's own copy of the slot's material
};

class PaintCanvas : public Component {
 public:
  static constexpr int kBurntLayer = 2;  // the third layer of a food: burnt spots

  int textureSize = 256;         // width and height of each layer, used when layers are made
  int burntLayer = kBurntLayer;  // painted only by strokes with `burnt`; -1: no such layer
  float islandDilate = 1.0f;     // texels each UV island grows into its padding

  // Makes the layers from the renderer's materials and the mesh's UVs.
  void Awake() override { Rebuild(); }
  // Makes them again (after the materials, the mesh or `textureSize` changed);
  // each slot's material is replaced by a copy that carries this canvas's layer.
  void Rebuild();

  // Paints at the hit's texture coordinate (and triangle, to find its UV island).
  // False when nothing could be painted: no layers, a coordinate off the
  // texture, or a hit on another object's collider.
  bool Paint(const Brush& brush, const RaycastHit& hit, const PaintOptions& options = {});
  bool PaintAt(const Brush& brush, Vector2 uv, const PaintOptions& options = {},
               int triangleIndex = -1);

  // The layer painted for the material of that name; null when there is none.
  TexturePtr GetPaintTexture(std::string_view materialName) const;
  int LayerIndex(std::string_view materialName) const;
  const std::vector<PaintLayer>& layers() const { return layers_; }
  const UvIslandMask& islands() const { return islands_; }

  // Texels of a layer in columns [x0, x1) whose alpha is at least `threshold`.
  int CountPainted(std::string_view materialName, int x0, int x1, float threshold) const;
  static constexpr Color kBlank{1, 1, 1, 0};  // what a fresh layer holds
  // Sets every texel of every layer (default: blank again), or of one layer.
  void Clear(Color fill = kBlank);
  bool Fill(std::string_view materialName, Color fill);
  // Rewrites a layer in place through `op` (e.g. PaintOps::PlusAlpha) and marks it
  // changed. False when the canvas has no layer of that name.
  bool ApplyToLayer(std::string_view materialName, const std::function<void(Image&)>& op);

 private:
  void EnsureLayers();
  std::vector<PaintLayer> layers_;
  UvIslandMask islands_;
};

}  // namespace engine
