/*
 * Works out an element's draw colour, its corners on the screen and whether a point hits it. A hit
 * test lays out the element and its ancestors if asked, turns the RectTransform's world corners
 * into pixels, then tests the point against that quad. No corners are stored here, so skipping the
 * layout gives those of the last one.
 */
#include "platform/engine/ui/graphic.h"

#include "platform/engine/game_object.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/rect_transform.h"

namespace engine::ui {

RectTransform* Graphic::rectTransform() const {
  return GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
  return gameObject()->GetComponentInParent<Canvas>();
}

Color Graphic::DrawColor() const {
  Color c = color * tint_;
  c.a *= GroupAlpha(gameObject());
  return c;
}

std::array<Vector2, 4> Graphic::ScreenCorners(bool layoutFirst) const {
  if (layoutFirst)
    if (RectTransform* rt = rectTransform()) rt->Sync(true);
  Canvas* c = canvas();
  return ScreenCornersLaidOut(c ? c->ProjectingCamera() : nullptr);
}

// Does not sync. Without a camera, world x and y count as pixels; without a RectTransform every
// corner is (0, 0), which QuadContains rejects.
std::array<Vector2, 4> Graphic::ScreenCornersLaidOut(const Camera* cam) const {
  std::array<Vector2, 4> out{};
  RectTransform* rt = rectTransform();
  if (!rt) return out;
  Vector3 world[4];
  rt->GetWorldCorners(world, false);
  for (int i = 0; i < 4; ++i) {
    Vector3 p = cam ? cam->WorldToScreenPoint(world[i]) : world[i];
    out[i] = {p.x, p.y};
  }
  return out;
}

bool Graphic::ContainsScreenPoint(Vector2 p, bool layoutFirst) const {
  return QuadContains(ScreenCorners(layoutFirst), p);
}

bool Graphic::QuadContains(const std::array<Vector2, 4>& c, Vector2 p) {
  // Inside a convex quad: the point is on the same side of every edge.
  float sign = 0;
  // For corners (0,0), (0,2), (2,2), (2,0), the point (1,1) gives -2 on every edge; (3,1) gives
  // -6, then 2 on the third edge, and is outside.
  for (int i = 0; i < 4; ++i) {
    Vector2 a = c[i], b = c[(i + 1) % 4];
    float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    if (cross == 0) continue;  // on the edge (or a degenerate edge) counts as inside
    if (sign == 0)
      sign = cross;
    else if ((cross > 0) != (sign > 0))
      return false;
  }
  // A quad with no area (zero size) contains nothing.
  Vector2 d1 = c[2] - c[0], d2 = c[3] - c[1];
  return d1.x * d2.y - d1.y * d2.x != 0;
}

void Graphic::Awake() {
  if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
}

}  // namespace engine::ui
