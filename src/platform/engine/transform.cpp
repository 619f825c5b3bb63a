#include "platform/engine/transform.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace engine {

Matrix4x4 Transform::localMatrix() const {
  Matrix4x4 m = glm::translate(Matrix4x4(1.0f), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

// World poses are kept while nothing on the chain to the root changed; a
// child's is its parent's (kept too) times its own local one.
void Transform::RefreshWorld() const {
  const uint64_t key = chainStamp();
  if (worldAt_ == key) return;
  if (const GameObject* p = owner_->parent_) {
    const Transform& up = p->transform_;
    up.RefreshWorld();
    world_ = up.world_ * localMatrix();
    worldRotation_ = up.worldRotation_ * localRotation_;
  } else {
    world_ = localMatrix();
    worldRotation_ = localRotation_;
  }
  worldAt_ = key;
}

Matrix4x4 Transform::localToWorldMatrix() const {
  RefreshWorld();
  return world_;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
  RefreshWorld();
  if (inverseAt_ != worldAt_) {
    inverse_ = glm::inverse(world_);
    inverseAt_ = worldAt_;
  }
  return inverse_;
}

Vector3 Transform::position() const {
  if (!owner_->parent_) return localPosition_;
  RefreshWorld();
  return Vector3(world_[3]);
}

void Transform::SetPosition(const Vector3& p) {
  if (!owner_->parent_) {
    Assign(localPosition_, p);
    return;
  }
  Assign(localPosition_, Vector3(owner_->parent_->transform_.worldToLocalMatrix() * Vector4(p, 1)));
}

Quaternion Transform::rotation() const {
  if (!owner_->parent_) return glm::normalize(localRotation_);
  RefreshWorld();
  return glm::normalize(worldRotation_);
}

void Transform::SetRotation(const Quaternion& q) {
  if (!owner_->parent_) {
    Assign(localRotation_, glm::normalize(q));
    return;
  }
  Assign(localRotation_, glm::normalize(glm::inverse(owner_->parent_->transform_.rotation()) * q));
}

Vector3 Transform::lossyScale() const {
  if (!owner_->parent_) return localScale_;
  // Under parents scaled the same on every axis the answer is the plain product,
  // exact to the bit however the chain turns (callers compare scales exactly).
  Vector3 product = localScale_;
  bool uniformParents = true;
  for (GameObject* p = owner_->parent_; p && uniformParents; p = p->parent_) {
    const Vector3& s = p->transform_.localScale_;
    uniformParents = s.x == s.y && s.y == s.z;
    product *= s;
  }
  if (uniformParents) return product;
  // The world matrix with the world rotation taken out, read along the local
  // axes: exact unless the hierarchy shears (turned under a stretched parent).
  glm::mat3 m = glm::mat3_cast(glm::inverse(rotation())) * glm::mat3(localToWorldMatrix());
  return {m[0][0], m[1][1], m[2][2]};
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
  return Vector3(localToWorldMatrix() * Vector4(p, 1));
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return Vector3(worldToLocalMatrix() * Vector4(p, 1));
}

Vector3 Transform::TransformVector(const Vector3& v) const {
  return Vector3(localToWorldMatrix() * Vector4(v, 0));
}

void Transform::Translate(const Vector3& delta, bool worldSpace) {
  if (worldSpace)
    SetPosition(position() + delta);
  else
    SetPosition(position() + rotation() * delta);
}

void Transform::Rotate(const Vector3& eulerDegrees, bool worldSpace) {
  Quaternion r = Euler(eulerDegrees);
  if (worldSpace)
    SetRotation(r * rotation());
  else
    Assign(localRotation_, glm::normalize(localRotation_ * r));
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
  Quaternion r = AngleAxis(degrees, axis);
  SetPosition(point + r * (position() - point));
  SetRotation(r * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& up) {
  Vector3 dir = target - position();
  if (glm::length(dir) < 1e-6f) return;
  SetRotation(LookRotation(dir, up));
}

void Transform::MarkLayoutChanged() {
  const uint64_t now = LayoutChanged();
  for (Transform* t = this; t; t = t->parent()) t->subtreeLayoutStamp_ = now;
}

Transform* Transform::parent() const {
  return owner_->parent_ ? &owner_->parent_->transform_ : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  GameObject* newParent = parent ? parent->owner_ : nullptr;
  if (newParent == owner_->parent_) return;
  // An object being destroyed keeps its place until it is gone, so its
  // callbacks cannot carry it out of the tree that is going.
  if (owner_->dying_) return;
  for (GameObject* p = newParent; p; p = p->parent_)
    if (p == owner_) return;  // cannot become a child of its own descendant
  Vector3 pos = position();
  Quaternion rot = rotation();
  Vector3 scale = lossyScale();
  glm::mat3 worldLinear(localToWorldMatrix());
  World& world = owner_->world();
  bool wasActive = owner_->activeInHierarchy();
  auto owned = world.DetachFromParent(owner_);
  world.AttachTo(owner_, newParent, std::move(owned));
  if (worldPositionStays) {
    SetPosition(pos);
    SetRotation(rot);
    // The local scale that keeps the world matrix, read along the new local
    // axes: a parent turned against its stretch swaps which axis is scaled.
    glm::mat3 parentLinear =
        newParent ? glm::mat3(newParent->transform_.localToWorldMatrix()) : glm::mat3(1.0f);
    if (std::fabs(glm::determinant(parentLinear)) > 1e-12f) {
      glm::mat3 local =
          glm::mat3_cast(glm::inverse(localRotation_)) * glm::inverse(parentLinear) * worldLinear;
      Assign(localScale_, Vector3(local[0][0], local[1][1], local[2][2]));
    } else {
      Assign(localScale_, scale);  // a flattened parent: nothing to divide by
    }
  }
  bool nowActive = owner_->activeInHierarchy();
  if (wasActive && !nowActive) world.DeactivateTree(owner_);
  if (!wasActive && nowActive) world.ActivateTree(owner_);
}

int Transform::childCount() const {
  return static_cast<int>(owner_->children_.size());
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return &owner_->children_[index]->transform_;
}

Transform* Transform::Find(std::string_view path) const {
  GameObject* found = owner_->Find(path);
  return found ? &found->transform_ : nullptr;
}

int Transform::GetSiblingIndex() const {
  const auto& list = owner_->parent_ ? owner_->parent_->children_ : owner_->world().roots();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == owner_) return static_cast<int>(i);
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  auto& list = owner_->parent_
                   ? owner_->parent_->children_
                   : const_cast<std::vector<std::unique_ptr<GameObject>>&>(owner_->world().roots());
  int from = GetSiblingIndex();
  index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (from == index) return;
  auto item = std::move(list[from]);
  list.erase(list.begin() + from);
  list.insert(list.begin() + index, std::move(item));
}

void Transform::SetAsLastSibling() {
  const auto& list = owner_->parent_ ? owner_->parent_->children_ : owner_->world().roots();
  SetSiblingIndex(static_cast<int>(list.size()) - 1);
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const GameObject* p = owner_; p; p = p->parent_)
    if (&p->transform_ == other) return true;
  return false;
}

Transform* Transform::root() const {
  GameObject* p = owner_;
  while (p->parent_) p = p->parent_;
  return &p->transform_;
}

}  // namespace engine
