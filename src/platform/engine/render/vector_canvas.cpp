/*
 * Draws antialiased shapes into an image by measuring each pixel's signed distance to the shape's
 * edge, negative inside. Each drawing method works out a bounding box and a distance function and
 * ends up in Shade, directly or through another shape. Shade turns distance into coverage, asks
 * the Paint for a colour at that pixel and has Blend lay it over what is there. Calls therefore
 * stack in the order made. target_ is either the canvas's own image or one lent by the caller.
 */
#include "platform/engine/render/vector_canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Distance from p to the segment ab.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
  Vector2 ab = b - a, ap = p - a;
  float len2 = glm::dot(ab, ab);
  // t is how far along ab the nearest point lies, held to the ends, which is what gives lines
  // their round caps. A segment of no length measures the distance to a.
  float t = len2 > 0 ? std::clamp(glm::dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(ap - ab * t);
}

// Signed distance to a rounded box centred at the origin with half size h.
float RoundedBoxDistance(Vector2 p, Vector2 h, float r) {
  // Taking abs folds the four quadrants into one. With h (10, 5), r 2 and p (12, 0), q is (4, -3),
  // so the result is 4 + 0 - 2 = 2, the gap to the right side.
  Vector2 q = glm::abs(p) - h + Vector2(r);
  return glm::length(glm::max(q, Vector2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// Signed distance to a polygon, inside by the even-odd rule.
float PolygonDistance(Vector2 p, std::span<const Vector2> v) {
  float d = 1e30f;
  bool inside = false;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    d = std::min(d, SegmentDistance(p, v[j], v[i]));
    // Counts edges crossed by a ray running right from p. An edge counts only if its ends lie on
    // different sides of p.y, which also keeps the division below from meeting a zero height.
    if ((v[i].y > p.y) != (v[j].y > p.y) &&
        p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
      inside = !inside;
  }
  return inside ? -d : d;
}

// An empty list leaves lo above hi, so callers check the point count first.
void Bounds(std::span<const Vector2> pts, Vector2& lo, Vector2& hi) {
  lo = Vector2(1e30f);
  hi = Vector2(-1e30f);
  for (auto& p : pts) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
}

float AngleOf(Vector2 v) {
  // atan2 gives -180 to 180; the negative half moves up a turn, so straight down is 270 rather
  // than -90.
  float a = std::atan2(v.y, v.x) * Mathf::Rad2Deg;
  return a < 0 ? a + 360.0f : a;
}

}  // namespace

// --- paint ---

Paint Paint::Linear(Vector2 from, Color fromColor, Vector2 to, Color toColor) {
  Paint p;
  p.kind = Kind::Linear;
  p.p0 = from;
  p.p1 = to;
  p.a = fromColor;
  p.b = toColor;
  return p;
}

Paint Paint::Vertical(float bottomY, Color bottom, float topY, Color top) {
  return Linear({0, bottomY}, bottom, {0, topY}, top);
}

Paint Paint::Radial(Vector2 centre, float radius, Color inner, Color outer) {
  Paint p;
  p.kind = Kind::Radial;
  p.p0 = centre;
  // A radial paint keeps its radius in p1.x, where At reads it back; p1.y is unused.
  p.p1 = {radius, 0};
  p.a = inner;
  p.b = outer;
  return p;
}

Color Paint::At(Vector2 p) const {
  switch (kind) {
    case Kind::Solid:
      return a;
    case Kind::Linear: {
      Vector2 d = p1 - p0;
      float len2 = glm::dot(d, d);
      // Projects p on the line between the two ends: from (0, 0) to (0, 10), a point at y 2.5 gets
      // t 0.25 whatever its x. Points beyond the ends give t outside 0 to 1. Coincident ends would
      // divide by zero, so they use 0.
      float t = len2 > 0 ? glm::dot(p - p0, d) / len2 : 0.0f;
      return Lerp(a, b, t);
    }
    case Kind::Radial: {
      float r = p1.x > 0 ? p1.x : 1.0f;
      return Lerp(a, b, glm::length(p - p0) / r);
    }
  }
  return a;
}

// --- canvas ---

VectorCanvas::VectorCanvas(int width, int height, Color background)
    : owned_(width, height, background), target_(&owned_) {}

// Draws straight into the caller's image, which must outlive its use here.
VectorCanvas::VectorCanvas(Image& target) : target_(&target) {}

// Hands over the canvas's own image, not a borrowed one, and leaves the canvas drawing into a
// fresh default Image.
Image VectorCanvas::TakeImage() {
  Image out = std::move(owned_);
  owned_ = Image();
  target_ = &owned_;
  return out;
}

void VectorCanvas::Clear(Color c) {
  target_->Fill(c);
}

void VectorCanvas::Blend(int x, int y, Color c, float coverage) {
  // Coverage scales the paint's alpha. Opaque paint at coverage 0.5 over an empty pixel stores its
  // full colour with alpha 0.5; over an opaque pixel it mixes the two evenly and alpha stays 1.
  // The caller keeps x and y inside the image.
  float sa = c.a * coverage;
  if (sa <= 0) return;
  uint8_t* px = target_->At(x, y);
  float da = px[3] / 255.0f;
  float oa = sa + da * (1 - sa);
  // Straight (not premultiplied) alpha, as sprites are stored.
  for (int k = 0; k < 3; ++k) {
    float s = k == 0 ? c.r : k == 1 ? c.g : c.b;
    float d = px[k] / 255.0f;
    float o = oa > 0 ? (s * sa + d * da * (1 - sa)) / oa : 0.0f;
    px[k] = Image::ToByte(o);
  }
  px[3] = Image::ToByte(oa);
}

template <typename Sdf>
void VectorCanvas::Shade(Vector2 min, Vector2 max, const Paint& paint, float feather,
                         Sdf&& distance) {
  if (target_->empty()) return;
  // Keeps the division by feather below finite when a caller passes 0 for a hard edge.
  feather = std::max(feather, 0.01f);
  // The soft edge reaches half a feather outside the shape, so the box is widened to include it,
  // then clipped to the image.
  float grow = feather + 1;
  int x0 = std::max(0, static_cast<int>(std::floor(min.x - grow)));
  int y0 = std::max(0, static_cast<int>(std::floor(min.y - grow)));
  int x1 = std::min(target_->width - 1, static_cast<int>(std::ceil(max.x + grow)));
  int y1 = std::min(target_->height - 1, static_cast<int>(std::ceil(max.y + grow)));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      // Samples the pixel's centre, so a shape edge on a whole coordinate falls between pixels.
      Vector2 p(x + 0.5f, y + 0.5f);
      float d = distance(p);
      // The ramp is centred on the edge: with feather 4, a distance of -2 or less is full, 0 is
      // half, 1 is a quarter, and 2 or more is nothing.
      float coverage = std::clamp(0.5f - d / feather, 0.0f, 1.0f);
      if (coverage > 0) Blend(x, y, paint.At(p), coverage);
    }
  target_->MarkDirty();
}

void VectorCanvas::FillRect(Vector2 min, Vector2 max, const Paint& paint, float feather) {
  FillRoundedRect(min, max, 0, paint, feather);
}

void VectorCanvas::FillRoundedRect(Vector2 min, Vector2 max, float radius, const Paint& paint,
                                   float feather) {
  Vector2 c = (min + max) * 0.5f, h = (max - min) * 0.5f;
  // The radius stops at half the shorter side: a 40 by 10 box asked for 20 gets 5. max must not
  // lie below min on either axis, or the clamp's limits would be reversed.
  float r = std::clamp(radius, 0.0f, std::min(h.x, h.y));
  Shade(min, max, paint, feather, [&](Vector2 p) { return RoundedBoxDistance(p - c, h, r); });
}

void VectorCanvas::StrokeRoundedRect(Vector2 min, Vector2 max, float radius, float width,
                                     const Paint& paint, float feather) {
  Vector2 c = (min + max) * 0.5f, h = (max - min) * 0.5f;
  float r = std::clamp(radius, 0.0f, std::min(h.x, h.y));
  Shade(min, max, paint, feather, [&](Vector2 p) {
    float d = RoundedBoxDistance(p - c, h, r);
    // Keeps only the band from the edge to width inside it, so the stroke never widens the box. At
    // width 2, a point 1 deep gives -1 and one 3 deep gives 1, which is outside.
    return std::max(d, -d - width);
  });
}

void VectorCanvas::FillCircle(Vector2 centre, float radius, const Paint& paint, float feather) {
  Shade(centre - Vector2(radius), centre + Vector2(radius), paint, feather,
        [&](Vector2 p) { return glm::length(p - centre) - radius; });
}

void VectorCanvas::FillEllipse(Vector2 centre, Vector2 radii, const Paint& paint, float feather) {
  float k = std::max(std::min(radii.x, radii.y), 0.01f);
  Shade(centre - radii, centre + radii, paint, feather, [&](Vector2 p) {
    // Distance in the stretched space, scaled back by the short radius: close
    // enough for smooth edges on the sizes sprites use.
    Vector2 q = (p - centre) / glm::max(radii, Vector2(0.01f));
    // Exact along the short radius and low along the long one: with radii 20 and 10, a point 2
    // beyond the long end measures 1.
    return (glm::length(q) - 1.0f) * k;
  });
}

void VectorCanvas::FillRing(Vector2 centre, float outerRadius, float innerRadius,
                            const Paint& paint, float feather) {
  Shade(centre - Vector2(outerRadius), centre + Vector2(outerRadius), paint, feather,
        [&](Vector2 p) {
          float d = glm::length(p - centre);
          // The larger of the two distances is the overlap of "inside the outer circle" and
          // "outside the inner one": for radii 10 and 6, a distance of 8 gives -2 and 5 gives 1.
          return std::max(d - outerRadius, innerRadius - d);
        });
}

void VectorCanvas::FillArc(Vector2 centre, float outerRadius, float innerRadius, float startDegrees,
                           float endDegrees, const Paint& paint, float feather) {
  float span = endDegrees - startDegrees;
  if (span <= 0) return;
  if (span >= 360) return FillRing(centre, outerRadius, innerRadius, paint, feather);
  // Angles run counter-clockwise from the right. Only the start is wrapped; the sweep from it is
  // kept in span, so an arc across 0 needs no special case: -90 to 90 becomes start 270, span 180.
  float start = Mathf::Repeat(startDegrees, 360);
  auto dir = [](float deg) {
    return Vector2(std::cos(deg * Mathf::Deg2Rad), std::sin(deg * Mathf::Deg2Rad));
  };
  Vector2 da = dir(start), db = dir(start + span);
  Vector2 a0 = centre + da * innerRadius, a1 = centre + da * outerRadius;
  Vector2 b0 = centre + db * innerRadius, b1 = centre + db * outerRadius;
  // Only the sweep's own box is shaded: its four corners and the outer
  // circle's extremes that lie inside the sweep. Everything further out is
  // more than the feather away from the arc and would stay untouched.
  Vector2 lo = glm::min(glm::min(a0, a1), glm::min(b0, b1));
  Vector2 hi = glm::max(glm::max(a0, a1), glm::max(b0, b1));
  // Tests right, top, left and bottom in turn. For a sweep from 45 to 135 only the top, 45 degrees
  // past the start, widens the box.
  for (int k = 0; k < 4; ++k)
    if (Mathf::Repeat(90.0f * k - start, 360) <= span) {
      Vector2 extreme = centre + dir(90.0f * k) * outerRadius;
      lo = glm::min(lo, extreme);
      hi = glm::max(hi, extreme);
    }
  Shade(lo, hi, paint, feather, [&](Vector2 p) {
    // The pixel's angle measured from the start: with start 270, an angle of 10 becomes 100,
    // inside a span of 180.
    float rel = Mathf::Repeat(AngleOf(p - centre) - start, 360);
    if (rel <= span) {
      float d = glm::length(p - centre);
      return std::max(d - outerRadius, innerRadius - d);
    }
    // Outside the sweep: the distance to the nearer square end.
    return std::min(SegmentDistance(p, a0, a1), SegmentDistance(p, b0, b1));
  });
}

std::vector<Vector2> VectorCanvas::StarPoints(Vector2 centre, int points, float outerRadius,
                                              float innerRadius, float rotationDegrees) {
  std::vector<Vector2> out;
  points = std::max(points, 2);
  for (int i = 0; i < points * 2; ++i) {
    float r = i % 2 == 0 ? outerRadius : innerRadius;
    // Even corners are tips and odd ones notches, beginning straight up before rotation. Five
    // points make ten corners 36 degrees apart.
    float a = (90.0f + rotationDegrees + i * 180.0f / points) * Mathf::Deg2Rad;
    out.push_back(centre + Vector2(std::cos(a), std::sin(a)) * r);
  }
  return out;
}

std::vector<Vector2> VectorCanvas::RegularPolygon(Vector2 centre, int sides, float radius,
                                                  float rotationDegrees) {
  std::vector<Vector2> out;
  sides = std::max(sides, 3);
  for (int i = 0; i < sides; ++i) {
    // The first corner also points up, so three sides stand at 90, 210 and 330 degrees.
    float a = (90.0f + rotationDegrees + i * 360.0f / sides) * Mathf::Deg2Rad;
    out.push_back(centre + Vector2(std::cos(a), std::sin(a)) * radius);
  }
  return out;
}

void VectorCanvas::FillStar(Vector2 centre, int points, float outerRadius, float innerRadius,
                            const Paint& paint, float rotationDegrees, float feather) {
  auto pts = StarPoints(centre, points, outerRadius, innerRadius, rotationDegrees);
  FillPolygon(pts, paint, feather);
}

void VectorCanvas::FillPolygon(std::span<const Vector2> points, const Paint& paint, float feather) {
  // Fewer than three points enclose nothing. Where an outline crosses itself, areas wound twice
  // stay empty, such as the middle of a five-pointed star drawn in one stroke.
  if (points.size() < 3) return;
  Vector2 lo, hi;
  Bounds(points, lo, hi);
  Shade(lo, hi, paint, feather, [&](Vector2 p) { return PolygonDistance(p, points); });
}

void VectorCanvas::Line(Vector2 a, Vector2 b, float width, const Paint& paint, float feather) {
  float h = width * 0.5f;
  Shade(glm::min(a, b) - Vector2(h), glm::max(a, b) + Vector2(h), paint, feather,
        [&](Vector2 p) { return SegmentDistance(p, a, b) - h; });
}

void VectorCanvas::Polyline(std::span<const Vector2> points, float width, const Paint& paint,
                            bool closed, float feather) {
  if (points.size() < 2) return;
  Vector2 lo, hi;
  Bounds(points, lo, hi);
  float h = width * 0.5f;
  // One pass over the union of the segments, so joins do not blend twice.
  Shade(lo - Vector2(h), hi + Vector2(h), paint, feather, [&](Vector2 p) {
    float d = 1e30f;
    for (size_t i = 0; i + 1 < points.size(); ++i)
      d = std::min(d, SegmentDistance(p, points[i], points[i + 1]));
    // Only the distance to the last edge is added; the bounds already hold both its ends.
    if (closed) d = std::min(d, SegmentDistance(p, points.back(), points.front()));
    return d - h;
  });
}

void VectorCanvas::FillHeart(Vector2 centre, float size, const Paint& paint, float feather) {
  // The classic heart curve, scaled to `size` across.
  std::vector<Vector2> pts;
  const int n = 96;
  for (int i = 0; i < n; ++i) {
    float t = i * 2.0f * Mathf::PI / n;
    float x = 16 * std::pow(std::sin(t), 3.0f);
    float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    // The curve spans x -16 to 16 and y about -17 to 12, so 2.5 centres it vertically and 34
    // leaves a margin: size 68 draws it 64 wide.
    pts.push_back(centre + Vector2(x, y + 2.5f) * (size / 34.0f));
  }
  FillPolygon(pts, paint, feather);
}

void VectorCanvas::Check(Vector2 c, float size, float width, const Paint& paint) {
  // Offsets are fractions of half the size, with y up: size 20 goes from (-8, 0) down to (-2.5,
  // -5.5), then up to (8, 6).
  float s = size * 0.5f;
  const Vector2 pts[3] = {c + Vector2(-0.8f, 0.0f) * s, c + Vector2(-0.25f, -0.55f) * s,
                          c + Vector2(0.8f, 0.6f) * s};
  Polyline(pts, width, paint);
}

void VectorCanvas::Cross(Vector2 c, float size, float width, const Paint& paint) {
  // Shortened by half the width because the round caps add it back: size 20 and width 4 give s 8,
  // and the caps reach 10.
  float s = size * 0.5f - width * 0.5f;
  Line(c + Vector2(-s, -s), c + Vector2(s, s), width, paint);
  Line(c + Vector2(-s, s), c + Vector2(s, -s), width, paint);
}

void VectorCanvas::Plus(Vector2 c, float size, float width, const Paint& paint) {
  float s = size * 0.5f - width * 0.5f;
  // One shape, so the crossing is not blended twice.
  Shade(c - Vector2(size * 0.5f), c + Vector2(size * 0.5f), paint, 1, [&](Vector2 p) {
    float a = SegmentDistance(p, c + Vector2(-s, 0), c + Vector2(s, 0));
    float b = SegmentDistance(p, c + Vector2(0, -s), c + Vector2(0, s));
    return std::min(a, b) - width * 0.5f;
  });
}

void VectorCanvas::Arrow(Vector2 c, float size, Vector2 direction, const Paint& paint) {
  // Normalizing a zero vector would divide by zero, so no direction means pointing right.
  Vector2 d = glm::length(direction) > 0 ? glm::normalize(direction) : Vector2(1, 0);
  // d turned a quarter counter-clockwise. For size 20 pointing right, the tip is at (10, 0), the
  // barbs at (0, 8) and (0, -8), and the shaft, 6 thick, runs back to x -10.
  Vector2 n(-d.y, d.x);
  float s = size * 0.5f;
  // Head from the tip back to the centre line, shaft from there to the tail.
  const Vector2 pts[7] = {c + d * s,
                          c + n * (s * 0.8f),
                          c + n * (s * 0.3f),
                          c + n * (s * 0.3f) - d * s,
                          c - n * (s * 0.3f) - d * s,
                          c - n * (s * 0.3f),
                          c - n * (s * 0.8f)};
  FillPolygon(pts, paint);
}

}  // namespace engine
