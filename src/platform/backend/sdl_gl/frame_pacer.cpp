#include "platform/backend/sdl_gl/frame_pacer.h"

#include <sys/prctl.h>

#include <cerrno>
#include <ctime>

namespace engine {
namespace {

// Sleeps until an absolute time on the monotonic clock (the steady clock's):
// no spinning, and no drift from computing a relative wait.
void SleepUntil(FramePacer::Clock::time_point deadline) {
  auto since = deadline.time_since_epoch();
  auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since);
  timespec ts{};
  ts.tv_sec = static_cast<time_t>(seconds.count());
  ts.tv_nsec = static_cast<long>(std::chrono::nanoseconds(since - seconds).count());
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
  }
}

}  // namespace

double FramePacer::WaitNextFrame(int targetFps) {
  Clock::time_point now = Clock::now();
  if (!started_) {
    started_ = true;
    // The kernel may round a sleep up by its timer slack (50 us by default);
    // the pacing thread asks for the least.
    prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0);
    frameStart_ = now;
    return targetFps > 0 ? 1.0 / targetFps : 1.0 / 60.0;
  }
  if (targetFps > 0) {
    auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / targetFps));
    Clock::time_point deadline = frameStart_ + period;
    if (now < deadline) {
      SleepUntil(deadline);
      now = Clock::now();
      double late = std::chrono::duration<double>(now - deadline).count();
      lateSum_ += late;
      if (late > lateMax_) lateMax_ = late;
      ++pacedFrames_;
    }
  }
  double step = std::chrono::duration<double>(now - frameStart_).count();
  frameStart_ = now;
  return step;
}

void FramePacer::MarkWorkDone() {
  workSeconds_ = std::chrono::duration<double>(Clock::now() - frameStart_).count();
}

}  // namespace engine
