// Moves particles and trails once a frame, after LateUpdate.
#pragma once

#include <vector>

#include "platform/engine/world.h"

namespace engine {

class ParticleSystem;
class TrailRenderer;

class FxSystem : public System {
 public:
  static constexpr SystemPhase kPhase = SystemPhase::PostLateUpdate;
  Vector3 gravity{0, -9.81f, 0};  // what gravityModifier multiplies when there is no physics world

  void Tick(World& world) override;
  void Register(ParticleSystem* system);
  void Register(TrailRenderer* trail);

 private:
  std::vector<Ref<ParticleSystem>> systems_;
  std::vector<Ref<TrailRenderer>> trails_;
};

}  // namespace engine
