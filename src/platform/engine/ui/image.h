// A sprite (or a flat colour when none) in a rectangle, drawn whole, nine-sliced
// or partly filled (progress bars, radial timers).
#pragma once

#include "platform/engine/sprite.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/rect.h"

namespace engine::ui {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
  // fillOrigin values: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
  // Radial360 0 bottom, 1 right, 2 top, 3 left.
  enum Origin { OriginLeft = 0, OriginRight = 1, OriginBottom = 0, OriginTop = 1 };
  enum Origin360 { Origin360Bottom = 0, Origin360Right = 1, Origin360Top = 2, Origin360Left = 3 };

  SpritePtr sprite;  // null draws a solid rectangle of the colour
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;  // Simple/Filled: fit the sprite inside the rect, centred

  // The filled share, 0..1 (clamped); only Type::Filled draws by it.
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float v);

  // Sizes the rectangle to the sprite's pixels at the canvas's reference pixels per unit.
  void SetNativeSize();
  // The part of the rect the sprite covers after preserveAspect, in local units.
  Rect DrawRect() const;

 private:
  float fillAmount_ = 1;
};

}  // namespace engine::ui
