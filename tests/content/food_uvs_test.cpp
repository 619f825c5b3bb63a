// Food textures are painted by the flame: a stroke on one face must not show
// on another, and the faces the flame reaches must hold most of the texture
// (the cooked share is counted over the whole texture).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <span>
#include <string>

#include "content/models/model_kit.h"
#include "platform/engine/render/mesh_builders.h"
#include "platform/engine/render/mesh_ops.h"

namespace {

using engine::Mesh;
using engine::Vector2;
using Tri = std::array<Vector2, 3>;

float Cross(Vector2 o, Vector2 a, Vector2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// True when the insides of two triangles overlap (touching edges do not count).
bool Overlap(const Tri& a, const Tri& b) {
  constexpr float kEps = 1e-5f;
  for (const Tri* t : {&a, &b}) {
    const Tri* other = t == &a ? &b : &a;
    float winding = Cross((*t)[0], (*t)[1], (*t)[2]);
    if (std::abs(winding) < 1e-9f) return false;  // degenerate: covers no texels
    for (int e = 0; e < 3; ++e) {
      Vector2 p = (*t)[e], q = (*t)[(e + 1) % 3];
      bool allOutside = true;
      for (const Vector2& v : *other)
        if (Cross(p, q, v) * (winding > 0 ? 1 : -1) > kEps) allOutside = false;
      if (allOutside) return false;  // separated by this edge
    }
  }
  return true;
}

std::vector<Tri> Triangles(const Mesh& mesh) {
  std::vector<Tri> tris;
  for (const auto& sub : mesh.submeshes)
    for (size_t i = 0; i + 2 < sub.size(); i += 3)
      tris.push_back({mesh.uv[sub[i]], mesh.uv[sub[i + 1]], mesh.uv[sub[i + 2]]});
  return tris;
}

float Area(const Tri& t) {
  return std::abs(Cross(t[0], t[1], t[2])) / 2;
}

Mesh Lying(Mesh mesh) {
  engine::MeshOps::Part part{&mesh, glm::mat4_cast(engine::Euler({0, 0, 90}))};
  return engine::MeshOps::Merge(std::span<const engine::MeshOps::Part>(&part, 1));
}

TEST(FoodUVs, FacesNeverShareTexelsAndTheTopHoldsMostOfTheTexture) {
  namespace Meshes = engine::Meshes;
  const std::pair<std::string, Mesh> foods[] = {
      {"steak", Meshes::RoundedBox({1.5f, 0.3f, 1.0f}, 0.12f, 2)},
      {"sausage", Lying(Meshes::Capsule(0.22f, 1.6f, 10, 4))},
      {"patty", Meshes::Cylinder(0.6f, 0.28f, 12, true)},
  };
  for (const auto& [name, source] : foods) {
    SCOPED_TRACE(name);
    Mesh mesh = source;
    ember::content::FoodUVs(mesh);
    ASSERT_EQ(mesh.uv.size(), mesh.vertices.size());
    std::vector<Tri> tris = Triangles(mesh);
    float top = 0;
    for (size_t i = 0; i < tris.size(); ++i) {
      for (const Vector2& v : tris[i]) {
        EXPECT_GE(v.x, 0.0f);
        EXPECT_LE(v.x, 1.0f);
        EXPECT_GE(v.y, 0.0f);
        EXPECT_LE(v.y, 1.0f);
      }
      if (tris[i][0].y >= 0.25f && tris[i][1].y >= 0.25f && tris[i][2].y >= 0.25f)
        top += Area(tris[i]);
      for (size_t j = i + 1; j < tris.size(); ++j)
        ASSERT_FALSE(Overlap(tris[i], tris[j])) << "triangles " << i << " and " << j;
    }
    EXPECT_GT(top, 0.45f) << "the top is too small a share of the texture";
  }
}

}  // namespace
