// A small vector drawing kit for making sprites at start-up: anti-aliased
// shapes (rounded rectangles, circles, rings, stars, polygons, lines, arcs,
// a few icons) filled with a colour or a gradient, drawn into an engine::Image.
// Coordinates are pixels with the origin at the bottom left, y up, like the
// image's rows. Every shape edge is smoothed over `feather` pixels (1 draws a
// crisp edge; larger values give soft glows and drop shadows).
#pragma once

#include <span>
#include <vector>

#include "platform/engine/image.h"
#include "platform/engine/math.h"

namespace engine {

// What a shape is filled with.
struct Paint {
  enum class Kind { Solid, Linear, Radial };
  Kind kind = Kind::Solid;
  Color a = Color::White();  // solid colour; the start (or inner) colour of a gradient
  Color b = Color::White();  // the end (or outer) colour
  Vector2 p0{0, 0};          // linear: start point; radial: centre
  Vector2 p1{0, 1};          // linear: end point; radial: (radius, unused)

  Paint() = default;
  Paint(Color c) : a(c), b(c) {}  // NOLINT: a colour paints solid
  static Paint Solid(Color c) { return Paint(c); }
  static Paint Linear(Vector2 from, Color fromColor, Vector2 to, Color toColor);
  // Top-to-bottom gradient across a box (the usual button shine).
  static Paint Vertical(float bottomY, Color bottom, float topY, Color top);
  static Paint Radial(Vector2 centre, float radius, Color inner, Color outer);
  Color At(Vector2 p) const;
};

class VectorCanvas {
 public:
  VectorCanvas(int width, int height, Color background = Color::Clear());
  // Draws into an image owned elsewhere (it must outlive the canvas).
  explicit VectorCanvas(Image& target);

  Image& image() { return *target_; }
  int width() const { return target_->width; }
  int height() const { return target_->height; }
  // The picture so far, leaving this canvas empty (only for canvases owning their image).
  Image TakeImage();

  void Clear(Color c = Color::Clear());
  void FillRect(Vector2 min, Vector2 max, const Paint& paint, float feather = 1);
  void FillRoundedRect(Vector2 min, Vector2 max, float radius, const Paint& paint,
                       float feather = 1);
  // An outline of `width` pixels just inside the rounded rectangle's edge.
  void StrokeRoundedRect(Vector2 min, Vector2 max, float radius, float width, const Paint& paint,
                         float feather = 1);
  void FillCircle(Vector2 centre, float radius, const Paint& paint, float feather = 1);
  void FillEllipse(Vector2 centre, Vector2 radii, const Paint& paint, float feather = 1);
  // The band between two radii (a coin's rim, a ring icon).
  void FillRing(Vector2 centre, float outerRadius, float innerRadius, const Paint& paint,
                float feather = 1);
  // Part of a ring from `startDegrees` to `endDegrees`, counter-clockwise from +x.
  void FillArc(Vector2 centre, float outerRadius, float innerRadius, float startDegrees,
               float endDegrees, const Paint& paint, float feather = 1);
  // A star with `points` tips; the first tip points up, turned by `rotationDegrees`.
  void FillStar(Vector2 centre, int points, float outerRadius, float innerRadius,
                const Paint& paint, float rotationDegrees = 0, float feather = 1);
  // Any simple or self-crossing outline, filled by the even-odd rule.
  void FillPolygon(std::span<const Vector2> points, const Paint& paint, float feather = 1);
  // A round-capped line.
  void Line(Vector2 a, Vector2 b, float width, const Paint& paint, float feather = 1);
  // Round-capped, round-joined segments through the points.
  void Polyline(std::span<const Vector2> points, float width, const Paint& paint,
                bool closed = false, float feather = 1);

  // Icons, each centred on `centre` and about `size` pixels across.
  void FillHeart(Vector2 centre, float size, const Paint& paint, float feather = 1);
  void Check(Vector2 centre, float size, float width, const Paint& paint);
  void Cross(Vector2 centre, float size, float width, const Paint& paint);
  void Plus(Vector2 centre, float size, float width, const Paint& paint);
  // An arrow pointing along `direction`.
  void Arrow(Vector2 centre, float size, Vector2 direction, const Paint& paint);
  void Triangle(Vector2 a, Vector2 b, Vector2 c, const Paint& paint, float feather = 1) {
    const Vector2 pts[3] = {a, b, c};
    FillPolygon(pts, paint, feather);
  }

  // Points of a star or a regular polygon outline, for custom shapes.
  static std::vector<Vector2> StarPoints(Vector2 centre, int points, float outerRadius,
                                         float innerRadius, float rotationDegrees = 0);
  static std::vector<Vector2> RegularPolygon(Vector2 centre, int sides, float radius,
                                             float rotationDegrees = 0);

 private:
  // Blends the paint over every pixel of the box by the coverage that `distance`
  // (signed pixels: negative inside) gives at the pixel centre.
  template <typename Sdf>
  void Shade(Vector2 min, Vector2 max, const Paint& paint, float feather, Sdf&& distance);
  void Blend(int x, int y, Color c, float coverage);

  Image owned_;
  Image* target_;
};

}  // namespace engine
