/*
 * Passes a component's lookups to its game object, and its enable changes and coroutines to that
 * object's world, so gameObject_ must be set first.
 */
#include "platform/engine/component.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
  return gameObject_->transform();
}
World& Component::world() const {
  return gameObject_->world();
}
const std::string& Component::name() const {
  return gameObject_->name();
}

void Component::SetEnabled(bool enabled) {
  // A repeated value stops here, so the world isn't asked to activate or deactivate the component
  // twice running.
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // The flag is already stored, so a change on an inactive object is kept without telling the
  // world.
  if (destroyed_ || !gameObject_->activeInHierarchy()) return;
  if (enabled)
    world().ActivateComponent(this);
  else
    world().DeactivateComponent(this, false);
}

Coroutine Component::StartCoroutine(Task task) {
  // enabled_ isn't consulted: a disabled component on an active object passes this check.
  if (!gameObject_->activeInHierarchy() || destroyed_) {
    Debug::LogWarning(Str("Coroutine couldn't be started because the game object '",
                          gameObject_->name(), "' is inactive"));
    return {};
  }
  return world().StartRoutine(this, std::move(task));
}

void Component::StopCoroutine(Coroutine routine) {
  if (routine) world().StopRoutine(routine.id);
}

void Component::StopAllCoroutines() {
  world().StopRoutinesOf(this);
}

}  // namespace engine
