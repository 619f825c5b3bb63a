// Box, sphere and capsule colliders. Added to an object that shows a mesh and
// left unsized, they fit the mesh's bounds when they wake.
#pragma once

#include "platform/engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& center);
  const Vector3& size() const { return size_; }  // full edge lengths, local units
  void SetSize(const Vector3& size);
  void Awake() override;

 private:
  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale, bool forDynamicBody) override;
  Vector3 shapeCenter() const override { return center_; }
  Vector3 center_{0, 0, 0};
  Vector3 size_{1, 1, 1};
  bool sized_ = false;
};

class SphereCollider : public Collider {
 public:
  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& center);
  float radius() const { return radius_; }  // scaled by the largest axis of the object's scale
  void SetRadius(float radius);
  void Awake() override;

 private:
  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale, bool forDynamicBody) override;
  Vector3 shapeCenter() const override { return center_; }
  Vector3 center_{0, 0, 0};
  float radius_ = 0.5f;
  bool sized_ = false;
};

class CapsuleCollider : public Collider {
 public:
  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& center);
  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }  // end to end, caps included
  void SetHeight(float height);
  int direction() const { return direction_; }  // the long axis: 0 x, 1 y, 2 z
  void SetDirection(int direction);

 private:
  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale, bool forDynamicBody) override;
  Vector3 shapeCenter() const override { return center_; }
  Vector3 center_{0, 0, 0};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine
