/*
 * Keeps weak lists of particle systems and trails, drops the dead entries each frame, then
 * advances those still active and enabled.
 */
#include "platform/engine/fx/fx_system.h"

#include "platform/engine/fx/line_renderer.h"
#include "platform/engine/fx/particle_system.h"

namespace engine {

void FxSystem::Register(ParticleSystem* system) {
  systems_.emplace_back(system);
}
void FxSystem::Register(TrailRenderer* trail) {
  trails_.emplace_back(trail);
}

void FxSystem::Tick(World& world) {
  std::erase_if(systems_, [](const Ref<ParticleSystem>& s) { return !s; });
  std::erase_if(trails_, [](const Ref<TrailRenderer>& t) { return !t; });
  // Loops over a copy, so a Register call made during a Tick cannot invalidate the iteration; the
  // newcomer waits for the next frame.
  auto systems = systems_;
  for (auto& ref : systems)
    if (ParticleSystem* ps = ref.get(); ps && ps->isActiveAndEnabled()) ps->Tick(world.time());
  auto trails = trails_;
  for (auto& ref : trails)
    if (TrailRenderer* t = ref.get(); t && t->isActiveAndEnabled()) t->Record(world.time().time);
}

}  // namespace engine
