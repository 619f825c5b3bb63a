// What washing up and table cleaning share to measure how much of a surface is
// clean: the per-surface cache of the last count (TextureCache), the brush
// scale of a surface (BrushSize), and counting a surface's paint layer strip by
// strip through the paint canvas's alpha counts, and the fade of the dirt at the end.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/paint/paint_canvas.h"
#include "platform/engine/render/material.h"

namespace ember {

// The painted-pixel cache of one paintable surface.
class TextureCache : public engine::Component {
 public:
  int numOfWellPixels = 0;        // clean texels found by the last full count
  bool isChanged = false;         // painted since that count
  float percentPaintCanFill = 1;  // share of the texture the surface's UVs cover
};

// The brush scale on one surface, before the range multiplier.
class BrushSize : public engine::Component {
 public:
  float size = 0.15f;
};

// One paintable surface being measured.
struct PaintedSurface {
  engine::Ref<engine::PaintCanvas> canvas;
  engine::Ref<TextureCache> cache;
  engine::MaterialPtr material;  // the paintable material (the renderer's first)
  std::string layer;             // its paint layer's name (the material's name)
  int width = 0;
  int height = 0;
  int paintable = 0;  // whole part of percentPaintCanFill x width x height
};

// The surface of a canvas: its first material and that material's layer. False
// (and `out` untouched) when the canvas has no cache, renderer or layer.
bool MeasureSurfaceOf(engine::PaintCanvas& canvas, PaintedSurface& out);
// Every measurable surface on `root` and below it, in hierarchy order.
std::vector<PaintedSurface> FindPaintedSurfaces(engine::GameObject& root);

// Clean texels (alpha at least `minAlpha`) of strip j of a surface.
int CountStrip(const PaintedSurface& surface, int strips, int j, float minAlpha);

// The bonus share for seconds spent painting on the surfaces: 0.2 after ten
// seconds, so a player who keeps at it needs a little less than the target.
float PaintingTimeBonus(float seconds);

// Sets "_AlphaTex" (how much dirt shows) on every surface's material.
void SetDirt(const std::vector<PaintedSurface>& surfaces, float alpha);
// Fades the dirt of every surface out over `seconds` of game time, then
// leaves none: the finish of a surface found clean.
engine::Task FadeOutDirt(std::vector<PaintedSurface> surfaces, float seconds);

}  // namespace ember
