// Holds frames to a target rate with vsync off: sleeps most of the wait and
// spins the last stretch, then reports the measured step of the frame.
#pragma once

#include <chrono>

namespace engine {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // Waits until one frame at `targetFps` has passed since the last frame began
  // (no wait when targetFps <= 0), and returns the seconds since then.
  double WaitNextFrame(int targetFps);
  // Forget the last frame time (after a pause), so the next step is not huge.
  void Reset() { started_ = false; }
  // Marks the end of the frame's own work, for the CPU time statistic.
  void MarkWorkDone();
  double lastWorkSeconds() const { return workSeconds_; }

 private:
  bool started_ = false;
  Clock::time_point frameStart_{};
  double workSeconds_ = 0;
};

}  // namespace engine
