// Which UV island every texel of a paint texture belongs to. A paint stamp is
// kept to the island under the hit, so paint near a face's edge in the atlas
// never bleeds onto the neighbouring face.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/render/mesh.h"

namespace engine {

class UvIslandMask {
 public:
  // Rasterises the mesh's UV triangles (every submesh) at `width` × `height`.
  // Islands are triangles joined by shared UV positions, numbered from 1;
  // each island grows by `dilate` texels into the padding around it so the
  // texels that filtering reads at its edge are painted too. 0 is no island.
  void Build(const Mesh& mesh, int width, int height, float dilate = 1.0f);

  bool empty() const { return ids_.empty(); }
  int width() const { return width_; }
  int height() const { return height_; }
  int islandCount() const { return islandCount_; }
  // Island of texel (x, y); 0 outside every island or the mask.
  int At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || ids_.empty()) return 0;
    return ids_[static_cast<size_t>(y) * width_ + x];
  }
  // Island of a triangle, counted over the submeshes laid end to end (as a
  // mesh collider reports a hit's triangle index); 0 when out of range.
  int IslandOfTriangle(int triangle) const {
    return triangle >= 0 && triangle < static_cast<int>(triangleIsland_.size())
               ? triangleIsland_[triangle]
               : 0;
  }
  // Island under a texture coordinate: the texel's own, else the hit
  // triangle's, else the nearest within a few texels; 0 when none.
  int IslandAt(Vector2 uv, int triangle = -1) const;

 private:
  int width_ = 0, height_ = 0, islandCount_ = 0;
  std::vector<uint16_t> ids_;
  std::vector<uint16_t> triangleIsland_;
};

}  // namespace engine
