// Base of everything a canvas draws: colour, whether the pointer can hit it,
// and the tint its selectable (a button) lays over it.
#pragma once

#include <array>

#include "platform/engine/component.h"
#include "platform/engine/render/material.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class Canvas;
class RectTransform;

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;  // hit by pointer ray casts (alpha does not matter)
  MaterialPtr material;       // null: the default UI material

  // Multiplies the colour when drawn; set by a Button/Toggle for its transition.
  Color tint() const { return tint_; }
  void SetTint(Color c) { tint_ = c; }

  RectTransform* rectTransform() const;
  Canvas* canvas() const;
  // The colour to draw with: colour × tint, alpha × the canvas groups above.
  Color DrawColor() const;
  // The four corners on the screen in pixels (lower-left, upper-left, upper-right, lower-right).
  // `layoutFirst` false when the caller has just laid out every canvas.
  std::array<Vector2, 4> ScreenCorners(bool layoutFirst = true) const;
  // Right after a layout, with the canvas's projecting camera known (null: overlay).
  std::array<Vector2, 4> ScreenCornersLaidOut(const Camera* camera) const;
  // Whether a screen point falls inside the element (its possibly rotated rectangle).
  bool ContainsScreenPoint(Vector2 screenPoint, bool layoutFirst = true) const;
  static bool QuadContains(const std::array<Vector2, 4>& corners, Vector2 point);

  void Awake() override;  // adds a RectTransform when the object has none

 private:
  Color tint_ = Color::White();
};

}  // namespace engine::ui
