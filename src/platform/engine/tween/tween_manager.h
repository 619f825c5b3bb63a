// Runs every tween once a frame, after Update and the routines (before LateUpdate).
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/world.h"

namespace engine {

namespace tween_detail {
struct TweenCore;
}

class TweenManager : public System {
 public:
  static constexpr SystemPhase kPhase = SystemPhase::Animation;

  void Tick(World& world) override;

  // Takes a new tween; it first moves in the next frame's tick.
  void Add(std::shared_ptr<tween_detail::TweenCore> tween);
  int Kill(const void* target, bool complete);
  int KillAll(bool complete);
  bool IsTweening(const void* target) const;
  int playingCount() const;

  // The current world's manager (made on first use).
  static TweenManager& Current();

 private:
  std::vector<std::shared_ptr<tween_detail::TweenCore>> tweens_;
};

}  // namespace engine
