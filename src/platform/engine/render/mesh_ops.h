// Operations on whole meshes: flat shading, merging with transforms, submesh
// slots, UV placement, volume, and the ear-clipping triangulator that both the
// extrusion builder and the slicer's cut faces use.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/render/mesh.h"

namespace engine {

namespace MeshOps {

// Splits every vertex per triangle and gives each the triangle's face normal,
// the faceted look of the game's models. UVs and colours are kept.
void FlatShade(Mesh& mesh);

// Appends `src` transformed by `m` to `dst`. Submesh i of `src` goes to slot i of
// `dst`, or every triangle to `slot` when it is 0 or more. Normals go through
// the inverse transpose; a mirroring transform keeps the triangles front-facing.
void Append(Mesh& dst, const Mesh& src, const Matrix4x4& m = Matrix4x4(1.0f), int slot = -1);

// A mesh and where it goes, for Merge.
struct Part {
  const Mesh* mesh = nullptr;
  Matrix4x4 transform{1.0f};
  int slot = -1;  // every triangle into this slot; -1 keeps the part's own slots
};
Mesh Merge(std::span<const Part> parts);

// Moves every triangle into submesh `slot` (the others are left empty).
void SetSlot(Mesh& mesh, int slot);

// Scales and offsets every UV from [0,1] into the rectangle [lo, hi], so merged
// parts keep separate areas of one paint texture.
void FitUv(Mesh& mesh, Vector2 lo, Vector2 hi);

// Enclosed volume (positive for a closed mesh whose triangles face outwards).
float Volume(const Mesh& mesh);

// Triangulates polygons with holes by ear clipping. rings[0] is the outline,
// the other rings are holes inside it; either orientation is accepted. Returns
// index triples into the rings laid end to end, each counter-clockwise in the
// plane (positive area with x right and y up). Degenerate input still yields
// n - 2 triangles per ring (plus two per hole) so a cut face stays closed.
std::vector<uint32_t> Triangulate(const std::vector<std::vector<Vector2>>& rings);

// Signed area of a 2D ring, positive when counter-clockwise.
float SignedArea(std::span<const Vector2> ring);

}  // namespace MeshOps

}  // namespace engine
