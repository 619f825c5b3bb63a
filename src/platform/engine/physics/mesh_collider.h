// A collider shaped like a mesh. Static and kinematic ones collide with the
// triangles themselves; on a dynamic body (or when `convex` is set) the mesh's
// convex hull is used. Ray hits on it carry the triangle and texture coordinate.
#pragma once

#include <memory>

#include "platform/engine/physics/collider.h"

namespace engine {

namespace detail {
struct MeshShapeData;
}

class MeshCollider : public Collider {
 public:
  MeshCollider();
  ~MeshCollider() override;

  const MeshPtr& sharedMesh() const { return mesh_; }
  void SetSharedMesh(MeshPtr mesh);
  bool convex() const { return convex_; }
  void SetConvex(bool convex);
  // Taken from the object's MeshFilter when none was set (now, or once the filter has one).
  void Awake() override;

  // Triangle data the shapes were built from (null before the first build).
  detail::MeshShapeData* shapeData() const { return data_.get(); }

 private:
  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale, bool forDynamicBody) override;
  bool SourceChanged() const override;
  const detail::MeshShapeData* EnsureData();

  MeshPtr mesh_;
  bool meshChosen_ = false;  // set by SetSharedMesh, even to null: no MeshFilter fallback
  bool convex_ = false;
  std::shared_ptr<detail::MeshShapeData> data_;
};

}  // namespace engine
