/*
 * Keeps the shared cores of tweens that run by themselves, moves each on once per tick and sweeps
 * out those that have ended. Callbacks may add or end tweens during a pass, so the ticking and
 * killing passes walk a copy of the list and check each core's flags as they reach it. A tween
 * taken into a sequence stays listed until the next sweep, but is skipped everywhere.
 */
#include "platform/engine/tween/tween_manager.h"

#include <algorithm>

#include "platform/engine/tween/tween_core.h"

namespace engine {

using tween_detail::TweenCore;

TweenManager& TweenManager::Current() {
  return World::Current().GetSystem<TweenManager>();
}

void TweenManager::Add(std::shared_ptr<TweenCore> tween) {
  tween->createdFrame = World::Current().time().frameCount;
  tweens_.push_back(std::move(tween));
}

void TweenManager::Tick(World& world) {
  const TimeState& time = world.time();
  // Tweens made by callbacks during this pass wait for the next frame.
  auto running = tweens_;
  for (auto& c : running) {
    if (c->killed || c->inSequence) continue;
    // Made during this frame: its time starts now, so it first moves next frame.
    if (c->createdFrame == time.frameCount) continue;
    // Checked before the pause, so a paused tween is dropped too once its target is gone.
    if (!tween_detail::Alive(*c)) {
      c->killed = true;  // its target is gone: dropped without callbacks
      continue;
    }
    if (c->paused) continue;
    tween_detail::Advance(*c, c->unscaled ? time.unscaledDeltaTime : time.deltaTime);
  }
  // Aliveness is tested again because a callback in the pass above may have destroyed a target.
  std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& c) {
    return c->killed || c->inSequence || !tween_detail::Alive(*c);
  });
}

int TweenManager::Kill(const void* target, bool complete) {
  int n = 0;
  auto copy = tweens_;
  for (auto& c : copy) {
    // A null target matches nothing; otherwise it would end every tween made without a key.
    if (c->killed || c->inSequence || c->key != target || !target) continue;
    tween_detail::KillCore(*c, complete && tween_detail::Alive(*c));
    ++n;
  }
  return n;
}

int TweenManager::KillAll(bool complete) {
  int n = 0;
  auto copy = tweens_;
  for (auto& c : copy) {
    if (c->killed || c->inSequence) continue;
    tween_detail::KillCore(*c, complete && tween_detail::Alive(*c));
    ++n;
  }
  return n;
}

bool TweenManager::IsTweening(const void* target) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const std::shared_ptr<TweenCore>& c) {
    return target && c->key == target && !c->killed && !c->inSequence && !c->paused &&
           tween_detail::Alive(*c);
  });
}

int TweenManager::playingCount() const {
  return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& c) {
    return !c->killed && !c->inSequence && !c->paused && tween_detail::Alive(*c);
  }));
}

}  // namespace engine
