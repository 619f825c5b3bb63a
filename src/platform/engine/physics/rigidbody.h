// A body the physics world moves: mass, drag, gravity, forces and velocities.
// Every collider on its object and on children (down to another body) moves
// with it. A kinematic body is moved by its transform (or MovePosition) and
// pushes dynamic bodies; a dynamic one writes its pose back after each step.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {

class PhysicsWorld;
namespace detail {
struct BodyState;
}

enum class ForceMode {
  Force,           // newtons, spread over the next step
  Acceleration,    // like Force, ignoring the mass
  Impulse,         // newton-seconds, at once
  VelocityChange,  // like Impulse, ignoring the mass
};

enum class RigidbodyConstraints : uint32_t {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
  FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
  FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) == static_cast<uint32_t>(flag);
}

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float mass);
  float drag() const { return drag_; }  // linear damping: v /= 1 + drag * dt each step
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic);  // switches at once; the pose is kept
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints constraints);
  bool freezeRotation() const {
    return HasFlag(constraints_, RigidbodyConstraints::FreezeRotation);
  }
  void SetFreezeRotation(bool freeze);

  Vector3 velocity() const;
  void SetVelocity(const Vector3& velocity);  // wakes the body
  Vector3 angularVelocity() const;            // radians per second, world axes
  void SetAngularVelocity(const Vector3& velocity);
  Vector3 position() const;  // the body's pose in the physics world
  Quaternion rotation() const;
  Vector3 worldCenterOfMass() const;

  // Every force wakes the body.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vector3& force, const Vector3& position,
                          ForceMode mode = ForceMode::Force);
  // Kinematic: moves there during the next step, pushing what is in the way.
  // Dynamic: placed there before the next step.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend struct PhysicsAccess;
  // The world this body is in, with its Bullet body built; null while disabled.
  PhysicsWorld* Live() const;

  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  Vector3 velocity_{0, 0, 0};  // kept while the body is out of the world
  Vector3 angularVelocity_{0, 0, 0};
  std::unique_ptr<detail::BodyState> state_;
};

}  // namespace engine
