/*
 * Checks the triangles that BuildImageTriangles makes for filled and sliced images. Most checks
 * measure the result instead of listing vertices: Area tells how much is covered and Centroid
 * tells where, so the way a shape is cut into triangles stays free. The sliced test also relies on
 * the vertex count and on which piece comes first.
 */
#include "platform/backend/sdl_gl/ui_geometry.h"

#include <gtest/gtest.h>

using namespace engine;
using Type = ui::Image::Type;
using Fill = ui::Image::FillMethod;

namespace {

float Area(const std::vector<UiVertex>& t) {
  float a = 0;
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    Vector2 p = t[i].position, q = t[i + 1].position, r = t[i + 2].position;
    // Half the cross product of two edges. The absolute value makes winding irrelevant, and
    // overlapping triangles count twice, so an overlap shows up as too much area.
    a += std::fabs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) * 0.5f;
  }
  return a;
}

Vector2 Centroid(const std::vector<UiVertex>& t) {
  Vector2 c(0);
  float total = 0;
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    Vector2 p = t[i].position, q = t[i + 1].position, r = t[i + 2].position;
    float a = std::fabs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) * 0.5f;
    // Weighted by area, so splitting a shape into more triangles does not move the result.
    c += (p + q + r) / 3.0f * a;
    total += a;
  }
  // Without any area the sum is still zero and is returned as it is, which avoids dividing by
  // zero.
  return total > 0 ? c / total : c;
}

UiImageShape Filled(Fill method, int origin, float amount, bool clockwise = true) {
  UiImageShape s;
  // A 100 by 100 square around the origin has an area of 10000, so an amount of 0.3 must cover
  // 3000. Filled from the left, that is the strip from x = -50 to -20, with its centroid at -35.
  s.rect = {-50, -50, 100, 100};
  s.type = Type::Filled;
  s.fillMethod = method;
  s.fillOrigin = origin;
  s.fillAmount = amount;
  s.fillClockwise = clockwise;
  return s;
}

}  // namespace

TEST(UiGeometry, FilledImagesCoverTheirShareFromTheOrigin) {
  struct Case {
    UiImageShape shape;
    float area;
    Vector2 centroid;
  } cases[] = {
      {Filled(Fill::Horizontal, 0, 0.3f), 3000, {-35, 0}},
      {Filled(Fill::Horizontal, 1, 0.3f), 3000, {35, 0}},
      {Filled(Fill::Vertical, 0, 0.5f), 5000, {0, -25}},
      {Filled(Fill::Vertical, 1, 0.5f), 5000, {0, 25}},
      // From the bottom, clockwise: a quarter turn covers the lower-left quadrant.
      {Filled(Fill::Radial360, 0, 0.25f), 2500, {-25, -25}},
      {Filled(Fill::Radial360, 0, 0.25f, false), 2500, {25, -25}},
      {Filled(Fill::Radial360, 2, 0.5f), 5000, {50.0f / 2, 0}},
      {Filled(Fill::Radial360, 0, 1.0f), 10000, {0, 0}},
      {Filled(Fill::Radial180, 0, 1.0f), 10000, {0, 0}},
      // From the bottom-left corner, clockwise from its upright edge: the upper-left half.
      {Filled(Fill::Radial90, 0, 0.5f), 5000, {-50 + 100.0f / 3, -50 + 200.0f / 3}},
      {Filled(Fill::Horizontal, 0, 0.0f), 0, {0, 0}},
  };
  for (const Case& c : cases) {
    std::vector<UiVertex> tris;
    BuildImageTriangles(c.shape, tris);
    EXPECT_NEAR(Area(tris), c.area, 1.0f) << static_cast<int>(c.shape.fillMethod) << " origin "
                                          << c.shape.fillOrigin << " amount " << c.shape.fillAmount;
    // An empty shape has no centroid, and for a full one the area check is enough.
    if (c.area > 0 && c.area < 10000) {
      Vector2 got = Centroid(tris);
      EXPECT_NEAR(got.x, c.centroid.x, 0.5f) << static_cast<int>(c.shape.fillMethod);
      EXPECT_NEAR(got.y, c.centroid.y, 0.5f) << static_cast<int>(c.shape.fillMethod);
    }
  }
}

TEST(UiGeometry, SlicedImagesKeepTheirBordersAndShrinkThemWhenTooSmall) {
  UiImageShape s;
  s.type = Type::Sliced;
  s.rect = {0, 0, 300, 100};
  s.border = {20, 20, 20, 20};
  s.borderUnits = {20, 20, 20, 20};
  s.spritePixels = {64, 64};
  std::vector<UiVertex> tris;
  BuildImageTriangles(s, tris);
  // Three by three pieces, each of two triangles with three vertices, make 54.
  ASSERT_EQ(tris.size(), 9u * 6u);
  EXPECT_NEAR(Area(tris), 30000, 0.5f);
  // The lower-left corner piece is 20 x 20 units and shows the sprite's 20 corner pixels.
  const UiVertex& corner = tris[2];
  EXPECT_EQ(corner.position, Vector2(20, 20));
  EXPECT_NEAR(corner.uv.x, 20.0f / 64, 1e-5f);

  // A rect narrower than both borders shares its width between them.
  s.rect = {0, 0, 30, 100};
  // Emptied first so that no vertices from the wide rect are measured again.
  tris.clear();
  BuildImageTriangles(s, tris);
  EXPECT_NEAR(Area(tris), 3000, 0.5f);
  // The two borders want 40 units but only 30 exist; at full size the left and right pieces would
  // overlap.
  for (const UiVertex& v : tris) EXPECT_LE(v.position.x, 30.0f);
}
