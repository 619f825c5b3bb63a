// Who drives the finger (a script, the bot or a person), how the frames run
// (headless or in a window), and what a run says when it ends.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/options.h"
#include "autoplay/bot.h"
#include "autoplay/input_recorder.h"
#include "autoplay/input_script.h"
#include "autoplay/level_recorder.h"
#include "platform/engine/engine.h"

namespace app {

// The input drivers of a run and the per-frame check that ends it.
struct Drivers {
  std::unique_ptr<autoplay::InputScriptRunner> script;
  autoplay::LevelRecorder scriptLevels;  // a script's levels are written down as the bot's are
  std::unique_ptr<autoplay::AutoplayBot> bot;
  // Always there: its lines feed a crash report, and --record's file.
  std::unique_ptr<autoplay::InputRecorder> recorder;
  std::function<bool(engine::World&)> perFrame;  // false: the run is over
};

// Sets the script or the bot as the world's input driver (each prints one
// JSON line per finished level), and the recorder as its observer.
void AttachDrivers(engine::World& world, const Options& options, autoplay::BotOptions botOptions,
                   std::vector<autoplay::ScriptAction> actions, autoplay::RecordingHeader recording,
                   Drivers& drivers);

// Plays at a fixed step with no window.
int RunHeadlessMode(engine::World& world, const Options& options, Drivers& drivers);

// Plays in the window, with sound, or draws the screenshots asked for.
int RunWindowMode(engine::World& world, const Options& options, Drivers& drivers);

// The names, the state dump and the complaints a run leaves at its end;
// gives the run's exit code.
int FinishRun(engine::World& world, const Options& options, Drivers& drivers, int status);

}  // namespace app
