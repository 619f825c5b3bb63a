// The mesh an object shows and the materials it is drawn with, one per submesh.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/render/material.h"
#include "platform/engine/render/mesh.h"

namespace engine {

class MeshFilter : public Component {
 public:
  MeshPtr mesh;  // shared between copies until a copy changes it
};

class MeshRenderer : public Component {
 public:
  // Slot i draws submesh i; slots past the mesh's submeshes draw nothing (paint
  // layers ride on them, see material.h).
  std::vector<MaterialPtr> materials;
  bool castShadows = true;

  MaterialPtr material() const { return materials.empty() ? nullptr : materials[0]; }
  void SetMaterial(MaterialPtr m) {
    if (materials.empty())
      materials.push_back(std::move(m));
    else
      materials[0] = std::move(m);
  }
};

}  // namespace engine
