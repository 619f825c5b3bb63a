#include "platform/backend/sdl_gl/frame_pacer.h"

#include <thread>

namespace engine {

double FramePacer::WaitNextFrame(int targetFps) {
  Clock::time_point now = Clock::now();
  if (!started_) {
    started_ = true;
    frameStart_ = now;
    return targetFps > 0 ? 1.0 / targetFps : 1.0 / 60.0;
  }
  if (targetFps > 0) {
    auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / targetFps));
    Clock::time_point deadline = frameStart_ + period;
    // Sleep leaves up to a couple of milliseconds late; spin the last 2 ms.
    constexpr auto kSpin = std::chrono::milliseconds(2);
    if (deadline - now > kSpin) std::this_thread::sleep_for(deadline - now - kSpin);
    while ((now = Clock::now()) < deadline) std::this_thread::yield();
  }
  double step = std::chrono::duration<double>(now - frameStart_).count();
  frameStart_ = now;
  return step;
}

void FramePacer::MarkWorkDone() {
  workSeconds_ = std::chrono::duration<double>(Clock::now() - frameStart_).count();
}

}  // namespace engine
