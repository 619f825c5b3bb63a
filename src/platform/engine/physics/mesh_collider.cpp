/*
 * Turns a mesh into Bullet collision shapes. EnsureData copies the mesh's vertices and the
 * triangles of its submeshes into a MeshShapeData snapshot, and CreateShape builds from that
 * snapshot either a scaled triangle shape or a convex hull. The triangle tree and the hull points
 * are built on first need and reused until the mesh pointer or its version changes, which
 * SourceChanged detects by the same comparison. The triangle shape keeps a pointer to the tree,
 * which the snapshot owns.
 */
#include "platform/engine/physics/mesh_collider.h"

#include <LinearMath/btConvexHullComputer.h>

#include "platform/engine/physics/physics_internal.h"
#include "platform/engine/render/mesh_renderer.h"

namespace engine {

namespace {
constexpr float kMeshMargin = 0.004f;  // triangles and hulls carry their margin outside
}

namespace detail {

btBvhTriangleMeshShape* MeshShapeData::Bvh() {
  if (bvh || indices.empty()) return bvh.get();
  // Bullet keeps these pointers instead of copying the arrays, so indices and positions must not
  // be resized or freed while the tree exists. The cast needs Vector3 to start with three floats.
  array = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(triangleCount()), indices.data(), static_cast<int>(3 * sizeof(int)),
      static_cast<int>(positions.size()), reinterpret_cast<btScalar*>(positions.data()),
      static_cast<int>(sizeof(Vector3)));
  bvh = std::make_unique<btBvhTriangleMeshShape>(array.get(), true, true);
  bvh->setMargin(kMeshMargin);
  return bvh.get();
}

const std::vector<btVector3>& MeshShapeData::Hull() {
  if (!hull.empty() || positions.empty()) return hull;
  btConvexHullComputer computer;
  float ok =
      computer.compute(reinterpret_cast<const float*>(positions.data()),
                       static_cast<int>(sizeof(Vector3)), static_cast<int>(positions.size()), 0, 0);
  // Fewer than 4 corners cannot enclose a volume: a mesh of one triangle gives 3 and takes the
  // other branch.
  if (ok >= 0 && computer.vertices.size() >= 4) {
    for (int i = 0; i < computer.vertices.size(); ++i) hull.push_back(computer.vertices[i]);
  } else {
    // Flat or degenerate: the points themselves still bound something.
    for (const Vector3& p : positions) hull.push_back(ToBt(p));
  }
  return hull;
}

}  // namespace detail

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetSharedMesh(MeshPtr mesh) {
  mesh_ = std::move(mesh);
  meshChosen_ = true;
  MarkShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
  if (convex == convex_) return;
  convex_ = convex;
  MarkShapeChanged();
}

void MeshCollider::Awake() {
  if (mesh_) return;
  if (auto* filter = GetComponent<MeshFilter>()) mesh_ = filter->mesh;
}

bool MeshCollider::SourceChanged() const {
  if (!mesh_) {
    // Added before the object's MeshFilter had a mesh: it is taken once there is one.
    auto* filter = meshChosen_ ? nullptr : GetComponent<MeshFilter>();
    // Leftover data means the mesh was cleared after a build; EnsureData then drops it, so this
    // stops reporting a change.
    return data_ != nullptr || (filter && filter->mesh);
  }
  return !data_ || data_->source != mesh_.get() || data_->version != mesh_->version;
}

const detail::MeshShapeData* MeshCollider::EnsureData() {
  if (!mesh_ && !meshChosen_)
    if (auto* filter = GetComponent<MeshFilter>()) mesh_ = filter->mesh;
  if (!mesh_) {
    data_.reset();
    return nullptr;
  }
  if (data_ && data_->source == mesh_.get() && data_->version == mesh_->version) return data_.get();
  // A new snapshot, not a refill, because the old tree points into the old arrays. It is stored
  // even when it has no triangles, or SourceChanged would keep returning true.
  auto data = std::make_shared<detail::MeshShapeData>();
  data->source = mesh_.get();
  data->version = mesh_->version;
  data->positions = mesh_->vertices;
  // Kept only with one uv per vertex, so a vertex index is valid in both lists.
  if (mesh_->uv.size() == mesh_->vertices.size()) data->uv = mesh_->uv;
  const uint32_t count = static_cast<uint32_t>(mesh_->vertices.size());
  for (const auto& sub : mesh_->submeshes)
    for (size_t i = 0; i + 2 < sub.size(); i += 3) {
      // A broken triangle stays as a point, so the triangle numbers still match the mesh's.
      bool broken = sub[i] >= count || sub[i + 1] >= count || sub[i + 2] >= count;
      for (int k = 0; k < 3; ++k)
        data->indices.push_back(broken ? 0 : static_cast<int>(sub[i + k]));
    }
  if (data->positions.empty()) data->indices.clear();
  data_ = std::move(data);
  return data_.get();
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vector3& scale,
                                                            bool forDynamicBody) {
  EnsureData();
  if (!data_ || data_->indices.empty()) return nullptr;
  if (forDynamicBody || convex_) {
    const auto& hull = data_->Hull();
    // The hull cannot be empty here: indices exist only when there are positions, and Hull falls
    // back to those.
    auto shape = std::make_unique<btConvexHullShape>(&hull[0].x(), static_cast<int>(hull.size()),
                                                     static_cast<int>(sizeof(btVector3)));
    shape->setLocalScaling(detail::ToBt(scale));
    shape->setMargin(kMeshMargin);
    return shape;
  }
  return std::make_unique<btScaledBvhTriangleMeshShape>(data_->Bvh(), detail::ToBt(scale));
}

}  // namespace engine
