// Triangle meshes: positions, normals, texture coordinates and one index list
// per material slot (submesh). A renderer caches GPU buffers per mesh and
// rebuilds them when `version` changes.
//
// Winding: the world is left-handed (x right, y up, z forward) and, as in
// Unity, a triangle's front is the side from which its corners run clockwise.
// In numbers: cross(b - a, c - a) of a front-facing triangle (a, b, c) points
// out of its front, so RecalculateNormals and MeshOps::FlatShade give outward
// normals for the procedural meshes (render/mesh_builders.h).
// The renderer draws both sides of every face unless the material sets
// `cullBackFaces`, and lights a face from whichever side the camera sees, so a
// wrongly wound triangle still shows. Normals are used only by materials with
// "_Smooth" 1 (see material.h); the others shade flat facets.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace engine {

struct Bounds {
  Vector3 center{0, 0, 0};
  Vector3 extents{0, 0, 0};  // half the size
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  Vector3 size() const { return extents * 2.0f; }
};

struct Mesh {
  std::string name;
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<Color> colors;                     // optional, per vertex
  std::vector<std::vector<uint32_t>> submeshes;  // triangles per material slot
  uint64_t version = 1;                          // bump after changing the data

  int subMeshCount() const { return static_cast<int>(submeshes.size()); }
  size_t triangleCount() const {
    size_t n = 0;
    for (auto& s : submeshes) n += s.size() / 3;
    return n;
  }
  void MarkChanged() { ++version; }
  Bounds bounds() const {
    if (vertices.empty()) return {};
    Vector3 lo = vertices[0], hi = vertices[0];
    for (auto& v : vertices) {
      lo = glm::min(lo, v);
      hi = glm::max(hi, v);
    }
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
  }
  // Smooth normals from the triangles (area weighted).
  void RecalculateNormals() {
    normals.assign(vertices.size(), Vector3(0));
    for (auto& sub : submeshes)
      for (size_t i = 0; i + 2 < sub.size(); i += 3) {
        Vector3 a = vertices[sub[i]], b = vertices[sub[i + 1]], c = vertices[sub[i + 2]];
        Vector3 n = glm::cross(b - a, c - a);
        normals[sub[i]] += n;
        normals[sub[i + 1]] += n;
        normals[sub[i + 2]] += n;
      }
    for (auto& n : normals) n = Vec3::Normalized(n);
    MarkChanged();
  }
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
