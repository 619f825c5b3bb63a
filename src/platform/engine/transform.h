// Position, rotation and scale of a game object, local to its parent.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/engine/math.h"

namespace engine {

class GameObject;

// Change stamps, drawn from one counter for the whole program: every change
// takes a number larger than any before, so a cache keyed on a stamp (or on
// the largest of several) can tell that nothing it read has changed.
inline std::atomic<uint64_t> gChangeStamps{0};
inline uint64_t NextChangeStamp() {
  return gChangeStamps.fetch_add(1, std::memory_order_relaxed) + 1;
}
// The last stamp handed out: while it stays the same, nothing stamped changed.
inline uint64_t LastChangeStamp() {
  return gChangeStamps.load(std::memory_order_relaxed);
}

// Layout stamps: drawn whenever something a UI layout reads may have changed
// (an object made or re-parented, a component list, a rect value, the pose of
// a transform a layout has read), so that the rest of the world moving (a
// griddle turning, foods rolling) leaves every canvas as it was laid out.
inline std::atomic<uint64_t> gLayoutStamps{0};
inline uint64_t LayoutChanged() {
  return gLayoutStamps.fetch_add(1, std::memory_order_relaxed) + 1;
}
inline uint64_t LastLayoutStamp() {
  return gLayoutStamps.load(std::memory_order_relaxed);
}

class Transform {
 public:
  explicit Transform(GameObject* owner)
      : owner_(owner),
        stamp_(NextChangeStamp()),
        parentStamp_(stamp_),
        subtreeLayoutStamp_(LayoutChanged()) {}

  GameObject* gameObject() const { return owner_; }

  // Local pose, relative to the parent.
  const Vector3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p) { Assign(localPosition_, p); }
  const Quaternion& localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q) { Assign(localRotation_, glm::normalize(q)); }
  Vector3 localEulerAngles() const { return EulerAngles(localRotation_); }
  void SetLocalEulerAngles(const Vector3& e) { Assign(localRotation_, Euler(e)); }
  const Vector3& localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s) { Assign(localScale_, s); }

  // `stamp` moves on whenever the local pose or the parent changes,
  // `parentStamp` only when the parent changes, so the largest stamp along a
  // chain to the root tells whether anything on it changed since it was last
  // read, without comparing any values.
  uint64_t stamp() const { return stamp_; }
  uint64_t parentStamp() const { return parentStamp_; }
  // The largest of each along the chain from here to the root. Each transform
  // keeps its answer until anything anywhere is stamped again, so the many
  // children of one parent walk the parent's part of the chain once.
  uint64_t chainStamp() const {
    RefreshChain();
    return chainStamp_;
  }
  uint64_t chainParentStamp() const {
    RefreshChain();
    return chainParentStamp_;
  }

  // World pose.
  Vector3 position() const;
  void SetPosition(const Vector3& p);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  Vector3 eulerAngles() const { return EulerAngles(rotation()); }
  void SetEulerAngles(const Vector3& e) { SetRotation(Euler(e)); }
  Vector3 lossyScale() const;
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
  }

  Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
  Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
  Vector3 right() const { return rotation() * Vector3(1, 0, 0); }

  Matrix4x4 localMatrix() const;
  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }
  Vector3 TransformVector(const Vector3& v) const;

  void Translate(const Vector3& delta, bool worldSpace = false);
  // Rotates by Euler angles in degrees about the local (default) or world axes.
  void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
  void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
  void LookAt(const Vector3& target, const Vector3& up = Vector3(0, 1, 0));

  // Hierarchy.
  Transform* parent() const;
  // Moves this object under `parent` (null: to the scene root); keeps the world pose
  // when asked, else keeps the local values.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;  // null when out of range
  // A descendant by a path of names separated by '/', e.g. "Panel/Stars/Star1".
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  bool IsChildOf(const Transform* other) const;
  Transform* root() const;

  // A UI layout reads this pose (it carries a rect): its changes draw layout stamps.
  void MarkReadByLayout() { readByLayout_ = true; }
  // Something here that a layout reads changed: draws a layout stamp and
  // marks this transform and every one above it with it.
  void MarkLayoutChanged();
  // The layout stamp of the latest such change in the tree below (and at) this
  // transform: a layout of this tree after it has nothing to do.
  uint64_t subtreeLayoutStamp() const { return subtreeLayoutStamp_; }

 private:
  friend class World;  // re-parenting stamps the moved object

  // Writes a local value; a write of the same bits is no change.
  template <typename T>
  void Assign(T& field, const T& value) {
    if (std::memcmp(&field, &value, sizeof(T)) == 0) return;
    field = value;
    stamp_ = NextChangeStamp();
    if (readByLayout_) MarkLayoutChanged();
  }
  void ParentChanged() {
    stamp_ = parentStamp_ = NextChangeStamp();
    MarkLayoutChanged();
  }
  void RefreshChain() const {
    const uint64_t now = LastChangeStamp();
    if (chainAt_ == now) return;
    uint64_t pose = stamp_, objects = parentStamp_;
    if (const Transform* up = parent()) {
      up->RefreshChain();
      pose = std::max(pose, up->chainStamp_);
      objects = std::max(objects, up->chainParentStamp_);
    }
    chainStamp_ = pose;
    chainParentStamp_ = objects;
    chainAt_ = now;
  }

  GameObject* owner_;
  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1, 1, 1};
  uint64_t stamp_;
  uint64_t parentStamp_;
  uint64_t subtreeLayoutStamp_;
  bool readByLayout_ = false;
  mutable uint64_t chainAt_ = 0;  // the last stamp handed out when the two below were found
  mutable uint64_t chainStamp_ = 0;
  mutable uint64_t chainParentStamp_ = 0;
  // The world pose as of chain stamp `worldAt_`: the matrix, the rotation
  // before it is normalised, and the inverse matrix once asked for.
  void RefreshWorld() const;
  mutable uint64_t worldAt_ = 0;
  mutable uint64_t inverseAt_ = 0;
  mutable Matrix4x4 world_{1.0f};
  mutable Matrix4x4 inverse_{1.0f};
  mutable Quaternion worldRotation_{1, 0, 0, 0};
};

}  // namespace engine
