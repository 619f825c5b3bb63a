// Checks on meshes shared by the builder and slicer tests.
#pragma once

#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "platform/engine/render/mesh.h"

namespace engine::test {

// Triangle-pairs of positions welded at 1e-4: a closed, consistently wound mesh
// has every edge once in each direction. Returns the number of edges that are not.
inline int OpenEdges(const Mesh& m) {
  std::map<std::tuple<long, long, long>, int> weld;
  auto id = [&](Vector3 p) {
    auto key =
        std::make_tuple(std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4));
    return weld.emplace(key, static_cast<int>(weld.size())).first->second;
  };
  std::map<std::pair<int, int>, int> directed;
  for (auto& sub : m.submeshes)
    for (size_t i = 0; i + 2 < sub.size(); i += 3) {
      int v[3] = {id(m.vertices[sub[i]]), id(m.vertices[sub[i + 1]]), id(m.vertices[sub[i + 2]])};
      for (int k = 0; k < 3; ++k)
        if (v[k] != v[(k + 1) % 3]) ++directed[{v[k], v[(k + 1) % 3]}];
    }
  int bad = 0;
  for (auto& [e, count] : directed) {
    auto it = directed.find({e.second, e.first});
    if (count != 1 || it == directed.end() || it->second != 1) ++bad;
  }
  return bad;
}

// Texels (at res × res) whose centre lies strictly inside more than one UV triangle.
inline int UvOverlaps(const Mesh& m, int res) {
  std::vector<int> hits(res * res, 0);
  auto cross = [](Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; };
  for (auto& sub : m.submeshes)
    for (size_t i = 0; i + 2 < sub.size(); i += 3) {
      Vector2 a = m.uv[sub[i]] * float(res), b = m.uv[sub[i + 1]] * float(res),
              c = m.uv[sub[i + 2]] * float(res);
      if (cross(b - a, c - a) < 0) std::swap(b, c);
      for (int y = 0; y < res; ++y)
        for (int x = 0; x < res; ++x) {
          Vector2 p(x + 0.5f, y + 0.5f);
          const float e = 1e-3f;
          if (cross(b - a, p - a) > e * glm::length(b - a) &&
              cross(c - b, p - b) > e * glm::length(c - b) &&
              cross(a - c, p - c) > e * glm::length(a - c))
            ++hits[y * res + x];
        }
    }
  int overlaps = 0;
  for (int h : hits) overlaps += h > 1;
  return overlaps;
}

}  // namespace engine::test
