/*
 * Labels the texels of a paint texture with the connected piece of the UV unwrap they belong to,
 * and finds the piece under a hit. Build joins vertices with a union-find, rasterises the
 * triangles with the resulting ids and then grows those ids outwards. All joining must be done
 * before the first id is given out, since a root can change until then. IslandAt reads the
 * finished grid and falls back on the triangle list filled in the same pass.
 */
#include "platform/engine/paint/uv_islands.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>

namespace engine {

namespace {

// Shortens the path while climbing it, so later lookups take fewer steps; a root is its own
// parent.
int FindRoot(std::vector<int>& parent, int i) {
  while (parent[i] != i) i = parent[i] = parent[parent[i]];
  return i;
}

float Cross2(Vector2 a, Vector2 b) {
  return a.x * b.y - a.y * b.x;
}

}  // namespace

void UvIslandMask::Build(const Mesh& mesh, int width, int height, float dilate) {
  width_ = width;
  height_ = height;
  islandCount_ = 0;
  ids_.clear();
  triangleIsland_.clear();
  // Bad sizes, or a mesh without one UV per vertex, leave the mask empty, and IslandAt then
  // answers 0.
  if (width <= 0 || height <= 0 || mesh.uv.size() != mesh.vertices.size() || mesh.uv.empty())
    return;

  // Vertices that share a UV position are one point of the unwrap.
  std::vector<int> parent(mesh.uv.size());
  std::iota(parent.begin(), parent.end(), 0);
  std::unordered_map<uint64_t, int> byUv;
  for (size_t i = 0; i < mesh.uv.size(); ++i) {
    // Positions are compared on a grid of 1/65536, so 0.5 becomes 32768. The cast through uint32_t
    // keeps a negative value out of the other half of the key.
    auto q = [](float v) {
      return static_cast<uint64_t>(static_cast<uint32_t>(std::lround(v * 65536.0f)));
    };
    uint64_t key = (q(mesh.uv[i].x) << 32) | q(mesh.uv[i].y);
    auto [it, fresh] = byUv.emplace(key, static_cast<int>(i));
    if (!fresh) parent[FindRoot(parent, static_cast<int>(i))] = FindRoot(parent, it->second);
  }
  for (auto& sub : mesh.submeshes)
    for (size_t i = 0; i + 2 < sub.size(); i += 3) {
      int a = FindRoot(parent, sub[i]);
      parent[FindRoot(parent, sub[i + 1])] = a;
      parent[FindRoot(parent, sub[i + 2])] = FindRoot(parent, a);
    }
  std::unordered_map<int, uint16_t> islandOfRoot;

  ids_.assign(static_cast<size_t>(width) * height, 0);
  Vector2 scale(static_cast<float>(width), static_cast<float>(height));
  // Texels whose centre lies inside a triangle (first triangle wins)...
  for (auto& sub : mesh.submeshes)
    for (size_t i = 0; i + 2 < sub.size(); i += 3) {
      int root = FindRoot(parent, sub[i]);
      auto [it, fresh] = islandOfRoot.emplace(root, 0);
      // Past 65535 islands the rest share the last id, because a texel holds 16 bits.
      if (fresh) it->second = static_cast<uint16_t>(std::min(++islandCount_, 65535));
      uint16_t id = it->second;
      triangleIsland_.push_back(id);

      Vector2 a = mesh.uv[sub[i]] * scale, b = mesh.uv[sub[i + 1]] * scale,
              c = mesh.uv[sub[i + 2]] * scale;
      // Gives every triangle the same winding, so the inside test below needs one sign only, even
      // for mirrored UVs.
      if (Cross2(b - a, c - a) < 0) std::swap(b, c);
      int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
      int x1 = std::min(width - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
      int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
      int y1 = std::min(height - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
          Vector2 p(x + 0.5f, y + 0.5f);
          if (Cross2(b - a, p - a) < 0 || Cross2(c - b, p - b) < 0 || Cross2(a - c, p - c) < 0)
            continue;
          uint16_t& cell = ids_[static_cast<size_t>(y) * width + x];
          if (!cell) cell = id;
        }
    }
  // ...then each island grows a texel at a time into the empty texels around
  // it, which also fills texels that slivers thinner than a texel left out.
  int rounds = std::max(0, static_cast<int>(std::ceil(dilate)));
  std::vector<uint16_t> before;
  for (int r = 0; r < rounds; ++r) {
    // Reading from a copy limits growth to one texel a round, whatever the scan order; a dilate of
    // 1.5 makes two rounds.
    before = ids_;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        size_t k = static_cast<size_t>(y) * width + x;
        if (before[k]) continue;
        for (int dy = -1; dy <= 1 && !ids_[k]; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
            if (uint16_t id = before[static_cast<size_t>(ny) * width + nx]) {
              ids_[k] = id;
              break;
            }
          }
      }
  }
}

int UvIslandMask::IslandAt(Vector2 uv, int triangle) const {
  if (ids_.empty()) return 0;
  int x = static_cast<int>(std::floor(uv.x * width_)),
      y = static_cast<int>(std::floor(uv.y * height_));
  if (int id = At(x, y)) return id;
  if (int id = IslandOfTriangle(triangle)) return id;
  // The square widens a texel at a time, so a nearer ring is used up before a farther one.
  for (int r = 1; r <= 3; ++r)
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx)
        if (int id = At(x + dx, y + dy)) return id;
  return 0;
}

}  // namespace engine
