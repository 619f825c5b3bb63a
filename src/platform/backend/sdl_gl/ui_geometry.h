// The triangles of a UI image in its own rectangle: whole, nine-sliced or
// filled (horizontal, vertical, radial). Pure geometry, tested without GL.
#pragma once

#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect.h"

namespace engine {

struct UiVertex {
  Vector2 position;  // local units of the element
  Vector2 uv;
};

struct UiImageShape {
  ui::Rect rect;                 // where to draw, local units
  Vector2 uv0{0, 0}, uv1{1, 1};  // the sprite's region of its texture
  ui::Image::Type type = ui::Image::Type::Simple;
  ui::Image::FillMethod fillMethod = ui::Image::FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount = 1;
  // Sliced: the sprite's borders (left, bottom, right, top) in sprite pixels,
  // their size in local units, and the sprite's size in pixels.
  Vector4 border{0, 0, 0, 0};
  Vector4 borderUnits{0, 0, 0, 0};
  Vector2 spritePixels{1, 1};
};

// Appends triangles (three vertices each) to `out`.
void BuildImageTriangles(const UiImageShape& shape, std::vector<UiVertex>& out);

}  // namespace engine
