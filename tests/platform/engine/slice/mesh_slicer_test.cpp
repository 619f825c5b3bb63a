/*
 * Cuts meshes with a plane given by a point and a normal, and checks the two parts by measurable
 * properties, not by exact vertices. Closed input must give closed parts whose volumes add up,
 * with the cut faces in a submesh of their own or in a chosen slot. Planes that leave nothing on
 * one side must report a miss, and open sheets must be cut without cut faces.
 */
#include "platform/engine/slice/mesh_slicer.h"

#include <gtest/gtest.h>

#include "../mesh/mesh_checks.h"
#include "platform/engine/render/mesh_builders.h"
#include "platform/engine/render/mesh_ops.h"

using namespace engine;

TEST(MeshSlicer, ClosedMeshesGiveTwoClosedPartsWhoseVolumesAddUp) {
  MeshOptions flat;
  flat.flatShading = true;
  struct Case {
    const char* name;
    Mesh mesh;
    Vector3 point, normal;
  };
  // The outline starts and ends at x = 0, on the axis it is turned around, so the lathe closes
  // without extra end faces.
  std::vector<Vector2> bowl = {{0, -0.3f},   {0.5f, -0.3f}, {0.9f, 0.2f},
                               {0.8f, 0.2f}, {0.4f, -0.2f}, {0, -0.2f}};
  Case cases[] = {
      {"box through the middle", Meshes::Box({1, 1, 1}), {0, 0, 0}, {0, 1, 0}},
      {"flat box, tilted plane", Meshes::Box({1, 2, 1}, flat), {0.1f, 0.2f, 0}, {1, 2, 0.5f}},
      {"box through its corners", Meshes::Box({1, 1, 1}), {0, 0, 0}, {1, 1, 1}},
      {"box through two opposite edges", Meshes::Box({1, 1, 1}), {0, 0, 0}, {1, 0, 1}},
      {"flat box through a face's diagonal", Meshes::Box({1, 1, 1}, flat), {0, 0, 0}, {1, 1, 0}},
      {"sphere off centre", Meshes::Sphere(0.5f, 32, 16), {0, 0.2f, 0}, {0.3f, 1, 0}},
      {"flat sphere along a ring", Meshes::Sphere(0.5f, 24, 12, flat), {0, 0, 0}, {0, 1, 0}},
      {"torus flat through its hole", Meshes::Torus(1, 0.3f, 32, 12), {0, 0.05f, 0}, {0, 1, 0}},
      {"torus across, two loops", Meshes::Torus(1, 0.3f, 32, 12), {0, 0, 0}, {1, 0, 0}},
      {"rounded box", Meshes::RoundedBox({1, 0.6f, 0.8f}, 0.15f, 4), {0, 0, 0.1f}, {0, 0.2f, 1}},
      {"bowl, closed lathe", Meshes::Lathe(bowl, {}), {0, 0, 0}, {1, 0, 0.2f}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A precondition for the rest: volume and closed parts mean nothing if the input already has
    // open edges.
    ASSERT_EQ(test::OpenEdges(c.mesh), 0);
    SliceResult r = SliceMesh(c.mesh, c.point, c.normal);
    ASSERT_TRUE(r.hit);
    // With no slot given, the cut faces get a new submesh after the existing ones, so a one-slot
    // box has them in slot 1.
    EXPECT_EQ(r.capSlot, c.mesh.subMeshCount());
    ASSERT_EQ(r.upper.subMeshCount(), c.mesh.subMeshCount() + 1);
    EXPECT_FALSE(r.upper.submeshes[r.capSlot].empty());
    EXPECT_FALSE(r.lower.submeshes[r.capSlot].empty());
    EXPECT_EQ(test::OpenEdges(r.upper), 0);
    EXPECT_EQ(test::OpenEdges(r.lower), 0);
    float whole = MeshOps::Volume(c.mesh), up = MeshOps::Volume(r.upper),
          low = MeshOps::Volume(r.lower);
    EXPECT_GT(up, 0);
    EXPECT_GT(low, 0);
    // The tolerance scales with the mesh, allowing one part in ten thousand.
    EXPECT_NEAR(up + low, whole, whole * 1e-4f);
    // The upper part is the side the normal points to.
    Vector3 n = glm::normalize(c.normal);
    for (auto& v : r.upper.vertices) ASSERT_GE(glm::dot(v - c.point, n), -1e-4f);
    for (auto& v : r.lower.vertices) ASSERT_LE(glm::dot(v - c.point, n), 1e-4f);
    // Cap normals point out of their own part, so the lower cap faces along the plane's normal and
    // the upper cap against it.
    for (uint32_t i : r.lower.submeshes[r.capSlot])
      ASSERT_NEAR(glm::dot(r.lower.normals[i], n), 1, 1e-5f);
    for (uint32_t i : r.upper.submeshes[r.capSlot]) {
      ASSERT_NEAR(glm::dot(r.upper.normals[i], n), -1, 1e-5f);
      ASSERT_GE(r.upper.uv[i].x, 0.0f);
      ASSERT_LE(r.upper.uv[i].x, 1.0f);
    }
  }
}

// Touching counts as missing: a plane along a face or through a single corner leaves one side
// without volume.
TEST(MeshSlicer, PlaneThatMissesOrOnlyTouchesReportsAMiss) {
  Mesh box = Meshes::Box({1, 1, 1});
  EXPECT_FALSE(SliceMesh(box, {0, 2, 0}, {0, 1, 0}).hit);
  EXPECT_FALSE(SliceMesh(box, {0, 0.5f, 0}, {0, 1, 0}).hit);        // along the top face
  EXPECT_FALSE(SliceMesh(box, {0.5f, 0.5f, 0.5f}, {1, 1, 1}).hit);  // through one corner
  EXPECT_FALSE(SliceMesh(box, {0, 0, 0}, {0, 0, 0}).hit);           // no plane at all
  EXPECT_FALSE(SliceMesh(Mesh{}, {0, 0, 0}, {0, 1, 0}).hit);
}

TEST(MeshSlicer, CutFacesGoIntoTheGivenSlotAndSplitTrianglesKeepTheirSlots) {
  Mesh box = Meshes::Box({1, 1, 1});
  Mesh two = box;
  // Slot 1 must exist before the reference to slot 0 is taken below, because growing the vector
  // could move its elements.
  two.submeshes.push_back({});
  // Move the top face (atlas cell 2, the +y face) into slot 1.
  auto& all = two.submeshes[0];
  std::vector<uint32_t> keep;
  // Walks whole triangles, three indices at a time. The first corner's normal decides for all
  // three, since each box face has a single normal.
  for (size_t i = 0; i < all.size(); i += 3) {
    bool top = box.normals[all[i]].y > 0.5f;
    auto& dst = top ? two.submeshes[1] : keep;
    dst.insert(dst.end(), all.begin() + i, all.begin() + i + 3);
  }
  all = keep;
  SliceResult r = SliceMesh(two, {0, 0, 0}, {0, 1, 0}, 1);
  ASSERT_TRUE(r.hit);
  EXPECT_EQ(r.capSlot, 1);
  EXPECT_EQ(r.upper.subMeshCount(), 2);
  EXPECT_FALSE(r.lower.submeshes[1].empty());  // the lower part's cap only
  // Sizes count indices, so the top face's two triangles add 6 to the upper part. The caps cancel
  // out because both parts have equally many cap triangles.
  EXPECT_EQ(r.upper.submeshes[1].size(), r.lower.submeshes[1].size() + 2 * 3);  // top face + cap
  // Slot 0: each of the 8 side triangles splits into three, the bottom stays two.
  EXPECT_EQ(r.lower.submeshes[0].size() + r.upper.submeshes[0].size(), (8u * 3 + 2) * 3);
  EXPECT_EQ(test::OpenEdges(r.upper), 0);
}

// A flat sheet has no inside to close off, so the cap slot exists in both parts but stays empty.
TEST(MeshSlicer, OpenSheetIsCutWithoutACap) {
  Mesh sheet = Meshes::Plane(2, 2, 3);
  SliceResult r = SliceMesh(sheet, {0.1f, 0, 0}, {1, 0, 0.3f});
  ASSERT_TRUE(r.hit);
  EXPECT_TRUE(r.upper.submeshes[r.capSlot].empty());
  EXPECT_TRUE(r.lower.submeshes[r.capSlot].empty());
  float area = 0;
  for (const Mesh* m : {&r.upper, &r.lower})
    for (size_t i = 0; i < m->submeshes[0].size(); i += 3) {
      const auto& s = m->submeshes[0];
      // Half the length of the cross product of two edges is a triangle's area. The sheet is 2 by
      // 2, so both parts together must come to 4.
      area += glm::length(glm::cross(m->vertices[s[i + 1]] - m->vertices[s[i]],
                                     m->vertices[s[i + 2]] - m->vertices[s[i]])) /
              2;
    }
  EXPECT_NEAR(area, 4, 1e-4f);
}
