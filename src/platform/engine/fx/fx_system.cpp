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
  // By index: what registers during the ticks waits for the next frame, and
  // one destroyed meanwhile reads as null (no copy of the lists each frame).
  for (size_t i = 0, n = systems_.size(); i < n; ++i)
    if (ParticleSystem* ps = systems_[i].get(); ps && ps->isActiveAndEnabled())
      ps->Tick(world.time());
  for (size_t i = 0, n = trails_.size(); i < n; ++i)
    if (TrailRenderer* t = trails_[i].get(); t && t->isActiveAndEnabled())
      t->Record(world.time().time);
}

}  // namespace engine
