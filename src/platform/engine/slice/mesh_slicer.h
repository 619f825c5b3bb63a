// Cuts a mesh in two along a plane. Each part keeps its side of every triangle
// (split triangles are re-triangulated) and is closed by a cut face: the
// cross-section's outlines, holes included, ear-clipped into a cap with planar
// UVs in its own submesh slot. A closed mesh gives two closed parts.
#pragma once

#include "platform/engine/render/mesh.h"

namespace engine {

struct SliceResult {
  bool hit = false;  // false: the plane misses (the whole mesh lies on one side)
  Mesh upper;        // the side the plane's normal points to
  Mesh lower;        // the other side
  int capSlot = -1;  // submesh of the cut faces in both parts
};

// Plane through `planePoint` with normal `planeNormal`, in the mesh's own space.
// The cut faces go into submesh `capSlot`; -1 appends a slot after the mesh's own.
SliceResult SliceMesh(const Mesh& mesh, Vector3 planePoint, Vector3 planeNormal, int capSlot = -1);

}  // namespace engine
