// The base of every collider: trigger flag, surface material, the body it
// belongs to and its bounds. A collider with no Rigidbody on its object or a
// parent is static; the physics world follows its transform each step.
#pragma once

#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/physics/physic_material.h"
#include "platform/engine/render/mesh.h"

class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct ColliderState;
}

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  // A trigger reports contacts (OnTriggerEnter/Stay/Exit) and pushes nothing.
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  const PhysicMaterial& material() const { return material_; }
  void SetMaterial(const PhysicMaterial& material);
  // The body this collider moves with, or null when it is static.
  Rigidbody* attachedRigidbody() const;
  // World-space box around the collider; empty while it is not in the physics world.
  Bounds bounds() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // A field of the shape changed: the physics world rebuilds it before its next use.
  void MarkShapeChanged();

 private:
  friend class PhysicsWorld;
  friend class ContactTracker;
  friend struct PhysicsAccess;

  // The shape at this world scale (absolute, never zero), centred on the
  // collider's object; null when there is nothing to collide (an empty mesh).
  virtual std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale,
                                                        bool forDynamicBody) = 0;
  // Offset of the shape from the object's origin, in the object's local space.
  virtual Vector3 shapeCenter() const { return Vector3(0); }
  // True when the data behind the shape changed without a setter (a mesh edited in place).
  virtual bool SourceChanged() const { return false; }

  bool isTrigger_ = false;
  PhysicMaterial material_;
  std::unique_ptr<detail::ColliderState> state_;
};

}  // namespace engine
