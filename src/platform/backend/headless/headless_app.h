// The headless run of the app: the world steps at 1 / target frame rate with
// no window, no GL and no audio device, frame for frame as the window would.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/world.h"

namespace engine {

struct HeadlessOptions {
  int64_t maxFrames = 0;  // stop after this many frames (0: until quit or perFrame says stop)
};

struct HeadlessResult {
  int64_t frames = 0;          // frames stepped by this run
  bool quitRequested = false;  // ended by Application::Quit
  bool stoppedByCallback = false;
  bool reachedFrameLimit = false;
};

// Steps the world until Application::Quit, `perFrame` answers false (it runs
// before each step; may be empty) or `maxFrames` frames have run. With neither
// a limit nor a callback it runs until the game quits.
HeadlessResult RunHeadless(World& world, const HeadlessOptions& options,
                           const std::function<bool(World&)>& perFrame = {});

}  // namespace engine
