// Holds frames to a target rate with vsync off: sleeps until the frame's start
// time on the monotonic clock (no spinning), then reports the measured step.
#pragma once

#include <chrono>
#include <cstdint>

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
  // How late the sleeps woke, over the frames that slept.
  double meanLateSeconds() const { return pacedFrames_ ? lateSum_ / pacedFrames_ : 0; }
  double maxLateSeconds() const { return lateMax_; }

 private:
  bool started_ = false;
  Clock::time_point frameStart_{};
  double workSeconds_ = 0;
  double lateSum_ = 0, lateMax_ = 0;
  int64_t pacedFrames_ = 0;
};

}  // namespace engine
