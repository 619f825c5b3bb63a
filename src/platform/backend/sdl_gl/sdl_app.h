// The desktop window: SDL2 window and events, input into the world, frame
// pacing, fullscreen, pause on focus loss, the F3 statistics and screenshots.
// app/main.cpp calls RunWindowed; nothing here is seen by game code.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/engine/image.h"
#include "platform/engine/world.h"

namespace engine {

struct WindowOptions {
  int width = 0;  // 0 (with height 0): the size remembered from the last run, else 540x960
  int height = 0;
  std::optional<bool> fullscreen;  // unset: as remembered (windowed the first time)
  std::string title = "Ember Grill";
  Image icon;                      // the window's icon (none when empty)
  bool pauseOnFocusLoss = true;    // the world stops stepping while the window is in the background
  bool muteWhenUnfocused = false;  // calls onMuteChanged(true) on focus loss, (false) on return
  std::function<void(bool muted)> onMuteChanged;
  bool rememberSize = true;     // read and write window.json in the world's data directory
  bool showFrameStats = false;  // the F3 overlay from the start
  int maxFrames = 0;            // stop after this many frames (0: until quit)
  // Step the world by 1 / target frame rate as fast as frames can be drawn, as
  // headless runs do (screenshot runs: the same pictures on any machine).
  bool fixedStep = false;
  // Step the world by the time each frame took instead of 1 / target frame
  // rate. Off: every frame is the fixed step, held to the frame rate, so what
  // a person plays replays exactly from its recording (a late frame slows the
  // game a little rather than changing what happens).
  bool measuredStep = false;

  // Screenshot run: after `screenshotFrames` frames write the game view to this
  // PNG and return (works with DISPLAY unset through SDL's offscreen driver).
  std::string screenshotPath;
  int screenshotFrames = 3;
  // Called after every rendered frame; a non-empty answer is a path to write
  // that frame to (for screenshots at chosen moments).
  std::function<std::string(World&)> screenshotAt;

  // Draw every frame: the game thread waits while the render thread is a frame
  // behind, instead of replacing the frame still waiting (benchmarks of the
  // drawing; runs that take pictures always do).
  bool drawEveryFrame = false;
};

// What a window run spent, as its closing log lines say.
struct WindowRunStats {
  int frames = 0;               // world steps
  double gameCpuSeconds = 0;    // the game thread's CPU time in world steps
  int framesDrawn = 0;          // frames the render thread drew and presented
  double renderCpuSeconds = 0;  // the render thread's CPU time in drawing them
};

// Opens the window, runs frames until the window is closed, Application::Quit,
// `perFrame` answers false or a frame limit is reached, and closes the window.
// `perFrame` (may be empty) runs before each world step. Returns 0, or 1 when
// the window or GL context cannot be made or a screenshot cannot be written.
int RunWindowed(World& world, const WindowOptions& options,
                std::function<bool(World&)> perFrame = {}, WindowRunStats* stats = nullptr);

// Makes SDL use its offscreen driver (EGL, no X server) when there is no display.
void UseOffscreenVideoWithoutDisplay();

}  // namespace engine
