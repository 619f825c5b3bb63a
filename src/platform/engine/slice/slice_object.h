// Cuts a game object in two: each piece is a new object beside the original
// (same parent, layer and tag) with its part of the mesh, the original's
// materials plus the cut-face material, a convex MeshCollider (or a box) and a Rigidbody
// that inherits the original's settings, placed exactly where its part was.
#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/render/material.h"

namespace engine {

// What the pieces collide with: the hull of their part, or the box around it
// (far cheaper when many pieces lie together).
enum class SliceCollider { ConvexMesh, Box };

struct SlicedObject {
  GameObject* upper = nullptr;  // the side the plane's normal points to; null on a miss
  GameObject* lower = nullptr;
  bool hit() const { return upper && lower; }
};

// Splits `target`'s mesh (its MeshFilter) by the plane through
// `planePointWorld` with normal `planeNormalWorld`. On a miss nothing changes
// and both pieces are null. Each piece's pivot is the centre of its part, so
// its body turns about it; the original is hidden when asked (the caller
// destroys it if it wants).
SlicedObject SliceObject(GameObject* target, Vector3 planePointWorld, Vector3 planeNormalWorld,
                         MaterialPtr capMaterial, bool hideOriginal = true,
                         SliceCollider collider = SliceCollider::ConvexMesh);

}  // namespace engine
