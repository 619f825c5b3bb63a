// Tells a stalled bot from a slow one. Progress is a new scene, a new
// process of the level, a new process object (a retried mini-game) or a
// finished level; when none of these happens for a bounded time the run is
// stalled, and the watchdog says where: the level, the process, the process's
// layout (its own level counter) and the frame.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class World;
}

namespace autoplay {

struct Stall {
  int level = 0;       // the restaurant level being played
  int process = 0;     // ProcessType of the process showing (0: none)
  int layout = 0;      // the process's own level counter (0: it has none)
  std::string scene;   // the active scene
  int64_t frame = 0;   // the frame the stall was noticed at
  double seconds = 0;  // how long nothing moved on
};

// "the bot made no progress for 120 s: level 15, process 1 (washing up),
// layout 6, scene GameScene, frame 612345" (no newline).
std::string Describe(const Stall& stall);

class Watchdog {
 public:
  // Seconds of every frame (advert pauses too) without progress that make a stall.
  static constexpr double kLimitSeconds = 120;

  explicit Watchdog(double limitSeconds = kLimitSeconds) : limit_(limitSeconds) {}

  // Call once a frame with the number of levels finished so far.
  void Observe(engine::World& world, size_t levelsFinished);
  // Set once the run has stalled (and kept from then on).
  const std::optional<Stall>& stall() const { return stall_; }

 private:
  double limit_;
  std::optional<Stall> stall_;
  // What progress looks like: the last state seen and when it last changed.
  std::string scene_;
  int process_ = -1;
  uint64_t processObject_ = 0;
  size_t levels_ = 0;
  double since_ = 0;
};

}  // namespace autoplay
