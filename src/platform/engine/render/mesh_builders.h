// Procedural meshes for the game's low-poly models. Every builder gives unit
// normals and UVs laid out for painting: each face group (a box face, a cap, a
// lathe's side strip) owns its own rectangle of [0,1]², separated from the
// others by `uvPadding`, so no two triangles share texels and a paint stamp on
// one face cannot show on another. Sizes are full sizes (not half extents);
// every mesh is centred on the origin unless its builder says otherwise.
#pragma once

#include <span>
#include <vector>

#include "platform/engine/render/mesh.h"
#include "platform/engine/render/mesh_ops.h"

namespace engine {

struct MeshOptions {
  bool flatShading = false;     // one vertex per triangle corner with the face normal
  float uvPadding = 1.0f / 64;  // gap around each UV island, in texture units
};

struct LatheOptions {
  int segments = 24;      // steps around the y axis
  bool capStart = false;  // close the first profile point's ring with a disc
  bool capEnd = false;    // close the last profile point's ring with a disc
  bool closed = false;    // the profile is a loop (a torus ring)
  MeshOptions mesh;
};

namespace Meshes {

// A box of the given size; its six faces share a 3×2 UV atlas.
Mesh Box(Vector3 size = Vector3(1), const MeshOptions& options = {});
// A box whose edges and corners are rounded with `radius`, `segments` steps per edge.
Mesh RoundedBox(Vector3 size, float radius, int segments = 3, const MeshOptions& options = {});
// A UV sphere: `segments` around, `rings` from pole to pole.
Mesh Sphere(float radius = 0.5f, int segments = 24, int rings = 12,
            const MeshOptions& options = {});
// An upright cylinder (axis y), optionally closed at both ends.
Mesh Cylinder(float radius = 0.5f, float height = 2, int segments = 24, bool caps = true,
              const MeshOptions& options = {});
// An upright capsule; `height` includes both hemispheres.
Mesh Capsule(float radius = 0.5f, float height = 2, int segments = 24, int rings = 8,
             const MeshOptions& options = {});
// An upright cone, base down, apex up, optionally closed at the base.
Mesh Cone(float radius = 0.5f, float height = 1, int segments = 24, bool cap = true,
          const MeshOptions& options = {});
// A ring around the y axis.
Mesh Torus(float majorRadius = 0.5f, float minorRadius = 0.2f, int segments = 24, int sides = 12,
           const MeshOptions& options = {});
// A quad in the xy plane facing -z (towards a camera looking along +z).
Mesh Quad(float width = 1, float height = 1, const MeshOptions& options = {});
// A plane in the xz plane facing +y, subdivided into a grid.
Mesh Plane(float width = 10, float depth = 10, int subdivisions = 10,
           const MeshOptions& options = {});

// Turns a profile of (radius, height) points about the y axis: plates, bowls,
// glasses, bottles, pitchers. The outside of the surface is on the right of the
// walking direction in the (radius, height) plane: walk up the outside of a
// glass and down its inside. A point with radius 0 closes the surface there.
// UVs: the side is one strip (u around, v along the profile); caps get squares.
Mesh Lathe(std::span<const Vector2> profile, const LatheOptions& options = {});

// Extrudes a 2D outline (x, y; either orientation, no self-crossings) along z
// by `depth`, centred on z = 0; both ends closed by ear-clipped caps.
Mesh Extrusion(std::span<const Vector2> outline, float depth, const MeshOptions& options = {});

}  // namespace Meshes

}  // namespace engine
