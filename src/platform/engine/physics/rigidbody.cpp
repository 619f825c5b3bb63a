/*
 * Forwards each request to the Bullet body that the physics world builds for this component, and
 * falls back to fields kept here or to the transform while there is none. Access to that body goes
 * through Live(), which first lets the world finish queued building, so a setter followed by a
 * force in the same frame acts on an up-to-date body. Changes of mass, constraints or kinematic
 * state are stored and then reported to the world, while drag is stored only. Move targets wait in
 * the shared BodyState until the world is told of them.
 */
#include "platform/engine/physics/rigidbody.h"

#include "platform/engine/physics/physics_internal.h"
#include "platform/engine/physics/physics_world.h"

namespace engine {

using detail::FromBt;
using detail::ToBt;

Rigidbody::Rigidbody() : state_(std::make_unique<detail::BodyState>()) {}

// Defined here because BodyState is only declared in the header, and unique_ptr needs the complete
// type to delete it.
Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() {
  world().GetSystem<PhysicsWorld>().AddBody(this);
}

void Rigidbody::OnDisable() {
  if (state_->world) state_->world->RemoveBody(this);
}

// Flushes before looking at the body, since adding or changing one may only have queued the work.
// A non-null result therefore means state_->body can be dereferenced.
PhysicsWorld* Rigidbody::Live() const {
  PhysicsWorld* w = state_->world;
  if (!w) return nullptr;
  w->Flush();
  return state_->body ? w : nullptr;
}

void Rigidbody::SetMass(float mass) {
  mass_ = mass;
  if (state_->world) state_->world->BodyChanged(this);
}

void Rigidbody::SetDrag(float drag) {
  drag_ = std::max(0.0f, drag);
}

void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = std::max(0.0f, drag);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  // Setting true twice must stop here: velocity() is zero for a kinematic body, so a second pass
  // would overwrite the kept velocities with zero.
  if (kinematic == isKinematic_) return;
  if (kinematic) {
    // A kinematic body has no velocity of its own; it is kept for when it turns dynamic again.
    velocity_ = velocity();
    angularVelocity_ = angularVelocity();
  }
  // Flipped only after both velocities were read, because the getters answer zero once the flag is
  // set.
  isKinematic_ = kinematic;
  if (state_->world) state_->world->BodyChanged(this);
}

void Rigidbody::SetUseGravity(bool use) {
  useGravity_ = use;
  if (PhysicsWorld* w = Live()) {
    state_->body->setGravity(use ? ToBt(w->gravity()) : btVector3(0, 0, 0));
    if (!isKinematic_) state_->body->activate(true);
  }
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  constraints_ = constraints;
  if (state_->world) state_->world->BodyChanged(this);
}

// Works on all three rotation bits at once, so unfreezing also clears an axis frozen alone:
// FreezePositionX | FreezeRotationX is 2 | 16 = 18, and 18 & ~112 leaves 2.
void Rigidbody::SetFreezeRotation(bool freeze) {
  uint32_t bits = static_cast<uint32_t>(constraints_);
  uint32_t rot = static_cast<uint32_t>(RigidbodyConstraints::FreezeRotation);
  SetConstraints(static_cast<RigidbodyConstraints>(freeze ? bits | rot : bits & ~rot));
}

Vector3 Rigidbody::velocity() const {
  if (Live() && !isKinematic_) return FromBt(state_->body->getLinearVelocity());
  return isKinematic_ ? Vector3(0) : velocity_;
}

// The value is stored even without a live body, so velocity() returns it while a dynamic body is
// disabled.
void Rigidbody::SetVelocity(const Vector3& v) {
  velocity_ = v;
  if (Live() && !isKinematic_) {
    state_->body->setLinearVelocity(ToBt(v));
    state_->body->activate(true);
  }
}

Vector3 Rigidbody::angularVelocity() const {
  if (Live() && !isKinematic_) return FromBt(state_->body->getAngularVelocity());
  return isKinematic_ ? Vector3(0) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& v) {
  angularVelocity_ = v;
  if (Live() && !isKinematic_) {
    state_->body->setAngularVelocity(ToBt(v));
    state_->body->activate(true);
  }
}

Vector3 Rigidbody::position() const {
  if (!Live()) return transform().position();
  // Bullet's transform sits at the centre of mass, so the inverse offset leads back to the
  // object's origin. With an unrotated offset of (0, 1, 0) and the body at (0, 5, 0), the position
  // is (0, 4, 0).
  btTransform t = state_->body->getWorldTransform() * state_->com.inverse();
  return FromBt(t.getOrigin());
}

Quaternion Rigidbody::rotation() const {
  if (!Live()) return transform().rotation();
  btTransform t = state_->body->getWorldTransform() * state_->com.inverse();
  return FromBt(t.getRotation());
}

Vector3 Rigidbody::worldCenterOfMass() const {
  if (!Live()) return transform().position();
  return FromBt(state_->body->getCenterOfMassPosition());
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (!Live() || isKinematic_) return;
  btRigidBody& b = *state_->body;
  btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force:
      b.applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      // Bullet divides by the mass again, which cancels it. For mass 2 and one 0.02 s step, a
      // value of 10 adds 0.2 m/s here but 0.1 m/s as a plain Force.
      b.applyCentralForce(f * b.getMass());
      break;
    case ForceMode::Impulse:
      b.applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      // Setting the velocity directly bypasses the linear factor that Bullet's impulse calls
      // apply, so it is multiplied in here; an axis with factor 0 gains no speed.
      b.setLinearVelocity(b.getLinearVelocity() + f * b.getLinearFactor());
      break;
  }
  b.activate(true);
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
  AddForce(rotation() * force, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (!Live() || isKinematic_) return;
  btRigidBody& b = *state_->body;
  btVector3 t = ToBt(torque);
  // The world inertia tensor turns an angular acceleration into a torque.
  btMatrix3x3 inertia = b.getInvInertiaTensorWorld().inverse();
  switch (mode) {
    case ForceMode::Force:
      b.applyTorque(t);
      break;
    case ForceMode::Acceleration:
      b.applyTorque(inertia * t);
      break;
    case ForceMode::Impulse:
      b.applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      b.setAngularVelocity(b.getAngularVelocity() + t * b.getAngularFactor());
      break;
  }
  b.activate(true);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
  if (!Live() || isKinematic_) return;
  btRigidBody& b = *state_->body;
  btVector3 f = ToBt(force);
  if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) f *= b.getMass();
  // The lever arm runs from the centre of mass, not the object's origin; a force applied exactly
  // there causes no spin.
  btVector3 rel = ToBt(position) - b.getCenterOfMassPosition();
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
    b.applyForce(f, rel);
  else
    b.applyImpulse(f, rel);
  b.activate(true);
}

void Rigidbody::MovePosition(const Vector3& p) {
  auto& s = *state_;
  // A target is a whole pose. The first of the two move calls fills the other half with the
  // current pose, and a later one leaves that half alone, so position and rotation can be set in
  // either order.
  if (!s.hasMoveTarget) s.moveRot = rotation();
  s.hasMoveTarget = true;
  s.movePos = p;
  if (s.world) s.world->MoveRequested();
}

void Rigidbody::MoveRotation(const Quaternion& q) {
  auto& s = *state_;
  if (!s.hasMoveTarget) s.movePos = position();
  s.hasMoveTarget = true;
  s.moveRot = glm::normalize(q);
  if (s.world) s.world->MoveRequested();
}

void Rigidbody::Sleep() {
  if (!Live() || isKinematic_) return;
  btRigidBody& b = *state_->body;
  // Velocities are cleared first, so the body does not resume its old motion when something wakes
  // it.
  b.setLinearVelocity(btVector3(0, 0, 0));
  b.setAngularVelocity(btVector3(0, 0, 0));
  b.forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (!Live() || isKinematic_) return;
  state_->body->activate(true);
}

bool Rigidbody::IsSleeping() const {
  if (!Live() || isKinematic_) return false;
  return state_->body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace engine
