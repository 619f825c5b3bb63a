/*
 * Turns collider components into Bullet shapes and cached world poses, and tells the physics world
 * when a shape or material has changed. OnEnable registers the collider; the setters store a value
 * and send a notice, and the shape itself comes from CreateShape later. While state_->world is
 * null no notice is sent and the values simply wait in their fields. Queries about the body or the
 * bounds flush the world before they read its state.
 */
#include "platform/engine/physics/collider.h"

#include "platform/engine/physics/physics_internal.h"
#include "platform/engine/physics/physics_world.h"
#include "platform/engine/physics/primitive_colliders.h"
#include "platform/engine/render/mesh_renderer.h"

namespace engine {

namespace detail {

// Refreshes the transform chain first, because the pose cache relies on its epoch; PoseOfChecked
// reads that epoch without refreshing it.
ColliderPose PoseOf(const Collider* c) {
  PhysicsAccess::State(c).chain.Update(c->gameObject());
  return PoseOfChecked(c);
}

ColliderPose PoseOfChecked(const Collider* c) {
  const Transform& t = c->gameObject()->transform();
  Vector3 center = PhysicsAccess::ShapeCenter(c);
  ColliderState& s = PhysicsAccess::State(c);
  // The cached pose holds while both the chain's epoch and the shape's centre are unchanged.
  // Comparing bytes can only err towards recomputing: 0 and -0 count as different.
  if (s.poseEpoch == s.chain.poseEpoch() && std::memcmp(&s.poseCenter, &center, sizeof center) == 0)
    return s.pose;
  Matrix4x4 m = t.localToWorldMatrix();
  ColliderPose& pose = s.pose;
  s.poseEpoch = s.chain.poseEpoch();
  s.poseCenter = center;
  pose.position = Vector3(m * Vector4(center, 1));
  pose.rotation = t.rotation();
  // A zero scale would make a degenerate shape; keep a sliver instead.
  pose.scale = glm::max(glm::abs(t.lossyScale()), Vector3(1e-4f));
  return pose;
}

}  // namespace detail

namespace {

// Boxes keep their margin inside; a thin box needs a thinner one.
void FitBoxMargin(btBoxShape* box, const btVector3& half) {
  // A fifth of the thinnest half-extent, kept between 0.0005 and 0.04: a half-extent of 0.1 gives
  // 0.02, and 0.2 or more gives 0.04.
  float smallest = std::min({half.x(), half.y(), half.z()});
  box->setMargin(std::min(0.04f, std::max(0.0005f, smallest * 0.2f)));
}

const Mesh* MeshOf(const Component* c) {
  auto* filter = c->GetComponent<MeshFilter>();
  return filter && filter->mesh && !filter->mesh->vertices.empty() ? filter->mesh.get() : nullptr;
}

}  // namespace

Collider::Collider() : state_(std::make_unique<detail::ColliderState>()) {}

Collider::~Collider() = default;

void Collider::OnEnable() {
  world().GetSystem<PhysicsWorld>().AddCollider(this);
}

void Collider::OnDisable() {
  if (state_->world) state_->world->RemoveCollider(this);
}

void Collider::SetIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  MarkShapeChanged();
}

void Collider::SetMaterial(const PhysicMaterial& material) {
  material_ = material;
  if (state_->world) state_->world->MaterialChanged(this);
}

void Collider::MarkShapeChanged() {
  if (state_->world) state_->world->ColliderChanged(this);
}

Rigidbody* Collider::attachedRigidbody() const {
  if (!state_->world) return nullptr;
  state_->world->Flush();
  return state_->body;
}

Bounds Collider::bounds() const {
  if (!state_->world) return {};
  state_->world->Flush();
  const auto& s = *state_;
  if (s.object) return detail::AabbOf(s.object->getCollisionShape(), s.object->getWorldTransform());
  if (s.body && s.shape && s.childIndex >= 0) {
    // Reached when the collider has no collision object of its own: its place is the body's
    // transform times that of its child slot in the compound.
    const auto& bs = PhysicsAccess::State(s.body);
    btTransform t = bs.body->getWorldTransform() * bs.compound->getChildTransform(s.childIndex);
    return detail::AabbOf(s.shape.get(), t);
  }
  return {};
}

// --- box ---

void BoxCollider::SetCenter(const Vector3& center) {
  center_ = center;
  sized_ = true;
  MarkShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
  size_ = size;
  sized_ = true;
  MarkShapeChanged();
}

// Fits the box to the object's mesh unless a setter has already run; setting just the centre is
// enough to keep the size as it stands. Without a mesh, or with one that has no vertices, the
// fields also stay.
void BoxCollider::Awake() {
  if (sized_) return;
  if (const Mesh* mesh = MeshOf(this)) {
    Bounds b = mesh->bounds();
    center_ = b.center;
    size_ = b.size();
  }
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& scale, bool) {
  // The absolute value accepts a negative size, and the floor keeps a flat box, such as one fitted
  // to a plane, from having no thickness.
  btVector3 half = detail::ToBt(glm::max(glm::abs(size_) * scale * 0.5f, Vector3(1e-4f)));
  auto box = std::make_unique<btBoxShape>(half);
  FitBoxMargin(box.get(), half);
  return box;
}

// --- sphere ---

void SphereCollider::SetCenter(const Vector3& center) {
  center_ = center;
  sized_ = true;
  MarkShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  sized_ = true;
  MarkShapeChanged();
}

void SphereCollider::Awake() {
  if (sized_) return;
  if (const Mesh* mesh = MeshOf(this)) {
    Bounds b = mesh->bounds();
    center_ = b.center;
    radius_ = std::max({b.extents.x, b.extents.y, b.extents.z});
  }
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& scale, bool) {
  // A sphere cannot stretch, so the largest axis scale wins: radius 0.5 at scale (1, 3, 2) gives
  // 1.5.
  float s = std::max({scale.x, scale.y, scale.z});
  return std::make_unique<btSphereShape>(std::max(std::fabs(radius_) * s, 1e-4f));
}

// --- capsule ---

void CapsuleCollider::SetCenter(const Vector3& center) {
  center_ = center;
  MarkShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  MarkShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  MarkShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
  direction_ = std::clamp(direction, 0, 2);
  MarkShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& scale, bool) {
  int axis = std::clamp(direction_, 0, 2);
  // The radius follows the larger scale across the axis, the height the scale along it. Radius 0.5
  // and height 2 at scale 1 leave a straight part of 1; a height below twice the radius leaves 0,
  // which is a sphere.
  float across = 0;
  for (int i = 0; i < 3; ++i)
    if (i != axis) across = std::max(across, scale[i]);
  float r = std::max(std::fabs(radius_) * across, 1e-4f);
  // Bullet's height is the distance between the cap centres.
  float straight = std::max(0.0f, std::fabs(height_) * scale[axis] - 2 * r);
  if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, straight);
  if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, straight);
  return std::make_unique<btCapsuleShape>(r, straight);
}

}  // namespace engine
