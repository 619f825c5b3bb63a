#include "platform/backend/sdl_gl/ui_geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

using Type = ui::Image::Type;
using Fill = ui::Image::FillMethod;

// Texture coordinate of a local point, by its place in the rectangle.
Vector2 UvAt(const UiImageShape& s, Vector2 p) {
  Vector2 t((p.x - s.rect.x) / std::max(s.rect.width, 1e-6f),
            (p.y - s.rect.y) / std::max(s.rect.height, 1e-6f));
  return s.uv0 + (s.uv1 - s.uv0) * t;
}

void Quad(std::vector<UiVertex>& out, Vector2 p0, Vector2 p1, Vector2 t0, Vector2 t1) {
  UiVertex a{p0, t0}, b{{p1.x, p0.y}, {t1.x, t0.y}}, c{p1, t1}, d{{p0.x, p1.y}, {t0.x, t1.y}};
  out.insert(out.end(), {a, b, c, a, c, d});
}

void Sliced(const UiImageShape& s, std::vector<UiVertex>& out) {
  const ui::Rect& r = s.rect;
  float l = s.borderUnits.x, b = s.borderUnits.y, rt = s.borderUnits.z, t = s.borderUnits.w;
  // Borders wider than the rectangle shrink together, as the sprite would.
  if (l + rt > r.width && l + rt > 0) {
    float k = r.width / (l + rt);
    l *= k;
    rt *= k;
  }
  if (b + t > r.height && b + t > 0) {
    float k = r.height / (b + t);
    b *= k;
    t *= k;
  }
  float xs[4] = {r.x, r.x + l, r.xMax() - rt, r.xMax()};
  float ys[4] = {r.y, r.y + b, r.yMax() - t, r.yMax()};
  Vector2 d = s.uv1 - s.uv0;
  float us[4] = {s.uv0.x, s.uv0.x + d.x * s.border.x / s.spritePixels.x,
                 s.uv1.x - d.x * s.border.z / s.spritePixels.x, s.uv1.x};
  float vs[4] = {s.uv0.y, s.uv0.y + d.y * s.border.y / s.spritePixels.y,
                 s.uv1.y - d.y * s.border.w / s.spritePixels.y, s.uv1.y};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
      Quad(out, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]});
    }
}

// Where a ray from `c` along angle `deg` leaves the rectangle.
Vector2 Exit(const ui::Rect& r, Vector2 c, float deg) {
  Vector2 d(std::cos(deg * Mathf::Deg2Rad), std::sin(deg * Mathf::Deg2Rad));
  float t = 1e30f;
  if (d.x > 1e-6f) t = std::min(t, (r.xMax() - c.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, (r.x - c.x) / d.x);
  if (d.y > 1e-6f) t = std::min(t, (r.yMax() - c.y) / d.y);
  if (d.y < -1e-6f) t = std::min(t, (r.y - c.y) / d.y);
  if (t > 1e29f) t = 0;
  return c + d * std::max(t, 0.0f);
}

void Radial(const UiImageShape& s, std::vector<UiVertex>& out) {
  const ui::Rect& r = s.rect;
  Vector2 centre = r.center();
  float sweep = 360;
  float inner = 0;  // direction into the shape from its fan centre
  switch (s.fillMethod) {
    case Fill::Radial360: {
      // Origins: bottom, right, top, left; the sweep starts pointing there.
      const float start[4] = {270, 0, 90, 180};
      inner = start[std::clamp(s.fillOrigin, 0, 3)];
      break;
    }
    case Fill::Radial180: {
      // Origins: bottom, left, top, right edge; the fan sits on its middle.
      const Vector2 at[4] = {
          {centre.x, r.y}, {r.x, centre.y}, {centre.x, r.yMax()}, {r.xMax(), centre.y}};
      const float in[4] = {90, 0, 270, 180};
      int o = std::clamp(s.fillOrigin, 0, 3);
      centre = at[o];
      inner = in[o];
      sweep = 180;
      break;
    }
    default: {  // Radial90, origins: bottom-left, top-left, top-right, bottom-right corner
      const Vector2 at[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
      const float in[4] = {45, 315, 225, 135};
      int o = std::clamp(s.fillOrigin, 0, 3);
      centre = at[o];
      inner = in[o];
      sweep = 90;
      break;
    }
  }
  // Clockwise sweeps turn to smaller angles.
  float dir = s.fillClockwise ? -1.0f : 1.0f;
  float start = s.fillMethod == Fill::Radial360 ? inner : inner - dir * sweep * 0.5f;
  float amount = Mathf::Clamp01(s.fillAmount) * sweep;
  if (amount <= 0) return;
  // The fan's rim: the start, every rectangle corner passed, the end.
  std::vector<float> angles{0};
  const Vector2 corners[4] = {r.min(), {r.xMax(), r.y}, r.max(), {r.x, r.yMax()}};
  for (const Vector2& k : corners) {
    Vector2 v = k - centre;
    if (glm::length(v) < 1e-5f) continue;
    float a = std::atan2(v.y, v.x) * Mathf::Rad2Deg;
    float rel = Mathf::Repeat((a - start) * dir, 360);
    if (rel > 1e-4f && rel < amount - 1e-4f) angles.push_back(rel);
  }
  angles.push_back(amount);
  std::sort(angles.begin(), angles.end());
  UiVertex c{centre, UvAt(s, centre)};
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    Vector2 a = Exit(r, centre, start + dir * angles[i]);
    Vector2 b = Exit(r, centre, start + dir * angles[i + 1]);
    out.insert(out.end(), {c, {a, UvAt(s, a)}, {b, UvAt(s, b)}});
  }
}

}  // namespace

void BuildImageTriangles(const UiImageShape& s, std::vector<UiVertex>& out) {
  const ui::Rect& r = s.rect;
  if (r.width <= 0 || r.height <= 0) return;
  if (s.type == Type::Sliced && (s.border.x + s.border.y + s.border.z + s.border.w) > 0) {
    Sliced(s, out);
    return;
  }
  if (s.type != Type::Filled || s.fillAmount >= 1) {
    Quad(out, r.min(), r.max(), s.uv0, s.uv1);
    return;
  }
  float f = Mathf::Clamp01(s.fillAmount);
  if (f <= 0) return;
  if (s.fillMethod == Fill::Horizontal || s.fillMethod == Fill::Vertical) {
    Vector2 p0 = r.min(), p1 = r.max();
    bool horizontal = s.fillMethod == Fill::Horizontal;
    int axis = horizontal ? 0 : 1;
    // Origin 0 fills from the left (bottom), 1 from the right (top).
    if (s.fillOrigin == 0)
      p1[axis] = p0[axis] + (p1[axis] - p0[axis]) * f;
    else
      p0[axis] = p1[axis] - (p1[axis] - p0[axis]) * f;
    Quad(out, p0, p1, UvAt(s, p0), UvAt(s, p1));
    return;
  }
  Radial(s, out);
}

}  // namespace engine
