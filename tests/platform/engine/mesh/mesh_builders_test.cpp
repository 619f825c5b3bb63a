/*
 * Checks the mesh builders and the operations that combine and triangulate meshes. AllBuilders
 * makes one set of shapes, which the first test goes through with flat and with smooth shading,
 * checking normals, winding, texture coordinates and, where it applies, closedness and volume. The
 * other tests merge boxes under different transforms and triangulate an outline with a hole, using
 * volume or area as evidence that nothing is lost or turned inside out.
 */
#include "platform/engine/render/mesh_builders.h"

#include <gtest/gtest.h>

#include "mesh_checks.h"
#include "platform/engine/render/mesh_ops.h"

using namespace engine;

namespace {

struct Case {
  const char* name;
  Mesh mesh;
  // Set for shapes that must have no open edges; only these are required to enclose a positive
  // volume.
  bool closed;
  float volume;  // expected, 0 to skip
};

std::vector<Case> AllBuilders(bool flat) {
  MeshOptions o;
  o.flatShading = flat;
  std::vector<Vector2> bowl = {{0, -0.3f},   {0.5f, -0.3f}, {0.9f, 0.2f},
                               {0.8f, 0.2f}, {0.4f, -0.2f}, {0, -0.2f}};
  // Both ends of this profile lie off the axis, at radius 0.3 and 0.1, so the lathe needs its two
  // caps to close the shape.
  std::vector<Vector2> bottle = {{0.3f, 0}, {0.3f, 0.6f}, {0.1f, 0.8f}, {0.1f, 1.0f}};
  std::vector<Vector2> star;
  for (int i = 0; i < 10; ++i) {
    // Ten points 36 degrees apart, alternating between radius 1 and 0.4, give a concave
    // five-pointed outline.
    float a = Mathf::PI * 2 * i / 10, r = i % 2 ? 0.4f : 1.0f;
    star.emplace_back(r * std::cos(a), r * std::sin(a));
  }
  LatheOptions bottleOptions;
  bottleOptions.capStart = bottleOptions.capEnd = true;
  bottleOptions.mesh = o;
  LatheOptions bowlOptions;
  bowlOptions.mesh = o;
  const float pi = Mathf::PI;
  // Expected volumes come from the exact formulas: with radius 0.5 the sphere uses 0.5 cubed =
  // 0.125, the cylinder and cone 0.5 squared = 0.25, and the torus its tube radius squared,
  // 0.0625.
  return {
      {"Box", Meshes::Box({1, 2, 3}, o), true, 6},
      {"RoundedBox", Meshes::RoundedBox({1, 1, 1}, 0.2f, 4, o), true, 0},
      {"Sphere", Meshes::Sphere(0.5f, 32, 16, o), true, 4.0f / 3 * pi * 0.125f},
      {"Cylinder", Meshes::Cylinder(0.5f, 2, 32, true, o), true, pi * 0.25f * 2},
      {"OpenCylinder", Meshes::Cylinder(0.5f, 2, 16, false, o), false, 0},
      {"Capsule", Meshes::Capsule(0.5f, 2, 24, 6, o), true, 0},
      {"Cone", Meshes::Cone(0.5f, 1, 32, true, o), true, pi * 0.25f / 3},
      {"Torus", Meshes::Torus(1, 0.25f, 32, 16, o), true, 2 * pi * pi * 1 * 0.0625f},
      {"Quad", Meshes::Quad(1, 1, o), false, 0},
      {"Plane", Meshes::Plane(2, 2, 4, o), false, 0},
      {"LatheBowl", Meshes::Lathe(bowl, bowlOptions), false, 0},
      {"LatheBottle", Meshes::Lathe(bottle, bottleOptions), true, 0},
      {"StarExtrusion", Meshes::Extrusion(star, 0.5f, o), true, 0},
  };
}

}  // namespace

TEST(MeshBuilders, UnitNormalsFacingTheWindingAndUvInsideTheTexture) {
  for (bool flat : {false, true}) {
    for (auto& c : AllBuilders(flat)) {
      SCOPED_TRACE(std::string(c.name) + (flat ? " flat" : " smooth"));
      const Mesh& m = c.mesh;
      ASSERT_GT(m.triangleCount(), 0u);
      // The loops below index normals with vertex indices, so the sizes must match before going
      // on.
      ASSERT_EQ(m.normals.size(), m.vertices.size());
      ASSERT_EQ(m.uv.size(), m.vertices.size());
      for (auto& n : m.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);
      for (auto& t : m.uv) {
        ASSERT_GE(t.x, 0.0f);
        ASSERT_LE(t.x, 1.0f);
        ASSERT_GE(t.y, 0.0f);
        ASSERT_LE(t.y, 1.0f);
      }
      // Clockwise from the front: cross(b - a, c - a) agrees with the vertex normals.
      int against = 0;
      for (auto& sub : m.submeshes)
        for (size_t i = 0; i + 2 < sub.size(); i += 3) {
          Vector3 a = m.vertices[sub[i]], b = m.vertices[sub[i + 1]], cc = m.vertices[sub[i + 2]];
          Vector3 fn = glm::cross(b - a, cc - a);
          Vector3 vn = m.normals[sub[i]] + m.normals[sub[i + 1]] + m.normals[sub[i + 2]];
          // Triangles with almost no area are skipped, because their cross product gives no usable
          // direction.
          if (glm::length(fn) > 1e-9f && glm::dot(fn, vn) <= 0) ++against;
        }
      EXPECT_EQ(against, 0);
      EXPECT_EQ(test::UvOverlaps(m, 128), 0);
      if (c.closed) {
        EXPECT_EQ(test::OpenEdges(m), 0);
        EXPECT_GT(MeshOps::Volume(m), 0.0f);
      }
      if (c.volume > 0) {
        // Flat facets enclose slightly less than the true curve; a 32-sided cylinder loses about
        // 0.6 percent, well within the 5 percent allowed.
        EXPECT_NEAR(MeshOps::Volume(m), c.volume, c.volume * 0.05f);
      }
    }
  }
}

TEST(MeshBuilders, MergeTransformsPartsIntoSlotsAndKeepsMirroredPartsOutward) {
  Mesh box = Meshes::Box({1, 1, 1});
  Matrix4x4 moved = glm::translate(Matrix4x4(1.0f), Vector3(3, 0, 0));
  // A negative scale on one axis reverses the winding. Left that way, this box would count as -2
  // and the total volume would be 0 instead of 4.
  Matrix4x4 mirrored = glm::scale(Matrix4x4(1.0f), Vector3(-2, 1, 1));
  MeshOps::Part parts[] = {{&box, Matrix4x4(1.0f), 0}, {&box, moved, 2}, {&box, mirrored, 1}};
  Mesh merged = MeshOps::Merge(parts);
  // The highest slot used is 2, which makes three submeshes.
  ASSERT_EQ(merged.subMeshCount(), 3);
  EXPECT_EQ(merged.submeshes[0].size(), box.submeshes[0].size());
  EXPECT_EQ(merged.submeshes[2].size(), box.submeshes[0].size());
  // The moved box is centred on x = 3 with half a unit to either side.
  EXPECT_NEAR(merged.bounds().max().x, 3.5f, 1e-5f);
  EXPECT_NEAR(MeshOps::Volume(merged), 1 + 1 + 2, 1e-4f);  // the mirrored box is still outward

  MeshOps::SetSlot(merged, 1);
  EXPECT_EQ(merged.submeshes[1].size(), 3 * box.submeshes[0].size());
  EXPECT_TRUE(merged.submeshes[0].empty());
}

TEST(MeshOps, TriangulatesConcaveOutlineWithHoleCoveringItsArea) {
  std::vector<Vector2> outer = {{0, 0}, {4, 0}, {4, 4}, {2, 2}, {0, 4}};  // a notch at the top
  std::vector<Vector2> hole = {{1, 0.5f}, {1, 1.5f}, {2, 1.5f}, {2, 0.5f}};
  std::vector<std::vector<Vector2>> rings = {outer, hole};
  std::vector<uint32_t> tris = MeshOps::Triangulate(rings);
  // The returned indices count through the rings in order, outer points first and then the hole,
  // so the points are joined the same way here.
  std::vector<Vector2> all = outer;
  all.insert(all.end(), hole.begin(), hole.end());
  float area = 0;
  for (size_t i = 0; i < tris.size(); i += 3) {
    float a =
        MeshOps::SignedArea(std::vector<Vector2>{all[tris[i]], all[tris[i + 1]], all[tris[i + 2]]});
    // Rules out flipped triangles, whose negative area could hide an overlap in the sum.
    EXPECT_GE(a, -1e-6f);
    area += a;
  }
  // The 4 by 4 square is 16, the notch is a triangle of base 4 and height 2, so 4, and the hole is
  // 1 by 1, which leaves 11.
  EXPECT_NEAR(area, 16 - 4 - 1, 1e-4f);
}
