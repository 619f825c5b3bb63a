#include "platform/backend/headless/headless_app.h"

namespace engine {

HeadlessResult RunHeadless(World& world, const HeadlessOptions& options,
                           const std::function<bool(World&)>& perFrame) {
  HeadlessResult result;
  world.MakeCurrent();
  while (true) {
    if (world.quitRequested()) {
      result.quitRequested = true;
      break;
    }
    if (options.maxFrames > 0 && result.frames >= options.maxFrames) {
      result.reachedFrameLimit = true;
      break;
    }
    if (perFrame && !perFrame(world)) {
      result.stoppedByCallback = true;
      break;
    }
    if (world.quitRequested()) continue;  // the callback asked to quit: no further frame
    // What runs on other threads (a fetch) lands at the same frame in every run:
    // the fixed frames wait for it on the wall clock instead of running ahead.
    world.WaitForPendingWork();
    world.StepFixed();
    ++result.frames;
  }
  return result;
}

}  // namespace engine
