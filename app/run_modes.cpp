/*
 * Connects a script or the bot to the world, runs the frames with or without a window, and turns
 * the outcome into messages and an exit code. AttachDrivers must come first: it fills the Drivers
 * object that the run functions and FinishRun read. The world, the advert listener and the
 * per-frame check refer to that object or its contents without owning them, so it must stay in
 * place until the run has been finished. The run functions stop at a frame limit or when the
 * per-frame check returns false, and FinishRun then works out why the run ended.
 */
#include "app/run_modes.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "app/window_icon.h"
#include "autoplay/moment_shots.h"
#include "content/state_dump.h"
#include "platform/backend/headless/headless_app.h"
#include "platform/backend/sdl_gl/audio_device.h"
#include "platform/backend/sdl_gl/sdl_app.h"
#include "platform/engine/audio/audio_system.h"
#include "platform/engine/crash_report.h"
#include "platform/engine/render/png.h"
#include "platform/services/service_hub.h"

namespace app {
namespace {

// Multiplied by the number of levels wanted: a headless bot asked for 3 levels may use 120,000
// frames.
constexpr int kFramesPerLevelLimit = 40'000;
constexpr int kStalledExit = 3;  // the bot stalled: not a slow run, a fault to look at

void PrintLevelLine(const autoplay::LevelReport& report) {
  // endl flushes, so a program reading the output gets each level as it finishes.
  std::cout << autoplay::ToJsonLine(report) << std::endl;
}

// Crashes in the frame asked for, inside the frame as a real fault would.
class CrashAtFrame : public engine::System {
 public:
  static constexpr engine::SystemPhase kPhase = engine::SystemPhase::EarlyUpdate;
  void Tick(engine::World& world) override {
    // Frame 0 can never be asked for, because 0 means no crash.
    if (frame > 0 && world.time().frameCount == frame) engine::crash::CrashOnPurpose();
  }
  int64_t frame = 0;
};

}  // namespace

void AttachDrivers(engine::World& world, const Options& options, autoplay::BotOptions botOptions,
                   std::vector<autoplay::ScriptAction> actions, autoplay::RecordingHeader recording,
                   Drivers& drivers) {
  // Created before anything else because the world and the advert listener below both take its raw
  // pointer.
  drivers.recorder =
      std::make_unique<autoplay::InputRecorder>(std::move(recording), options.recordFile);
  world.SetInputObserver(drivers.recorder.get());
  auto* hub = world.FindSystem<services::ServiceHub>();
  // The listener is added only when a service hub exists and its adverts are HouseAds; otherwise
  // the pointer is null and no advert endings reach the recorder.
  if (auto* ads = hub ? dynamic_cast<services::HouseAds*>(hub->installedAds()) : nullptr)
    ads->AddEndListener([recorder = drivers.recorder.get()](services::AdOutcome outcome) {
      recorder->OnAdvertEnded(outcome);
    });
  if (options.crashAtFrame > 0) world.GetSystem<CrashAtFrame>().frame = options.crashAtFrame;
  if (!options.scriptFile.empty()) {
    drivers.script = std::make_unique<autoplay::InputScriptRunner>(world, std::move(actions));
    world.SetInputDriver(drivers.script.get());
    drivers.scriptLevels.onLevelFinished = PrintLevelLine;
    drivers.scriptLevels.RecordEconomy(options.economyLines);
  }
  if (options.autoplay) {
    // Without --levels, a headless bot plays one level, while a bot in the window gets a million,
    // in effect playing until the window is closed.
    botOptions.levels = options.levels > 0 ? options.levels : (options.headless ? 1 : 1'000'000);
    // A profile's choices add to the flags'.
    botOptions.watchVipAdvert = botOptions.watchVipAdvert || options.watchAds;
    botOptions.watchResultAdvert = botOptions.watchResultAdvert || options.watchAds;
    botOptions.spend = botOptions.spend || options.spend;
    // The bot receives its options here, so every flag must be merged into them before this line.
    drivers.bot = std::make_unique<autoplay::AutoplayBot>(world, botOptions);
    drivers.bot->onLevelFinished = PrintLevelLine;
    drivers.bot->RecordEconomy(options.economyLines);
    world.SetInputDriver(drivers.bot.get());
  }
  // A script run ends with its script and an autoplay run with its levels,
  // unless a frame limit says otherwise (--frames 0: none at all); a plain
  // headless run without --frames stops after 600 frames.
  int frames = options.frames;
  // Captures `drivers` by reference but the frame limit by value. With a positive limit it keeps
  // returning true even after the script or bot is done, so the run lasts the full count; only a
  // stall cuts it short. With 0 or no --frames, the driver's own end decides.
  drivers.perFrame = [&drivers, frames](engine::World& w) {
    // Observed before any return, so a level that finishes in the script's last frame is still
    // seen.
    if (drivers.script) drivers.scriptLevels.Observe(w);
    if (drivers.bot && drivers.bot->stall()) return false;  // a stall ends the run at once
    if (frames > 0) return true;
    if (drivers.script) return !drivers.script->finished();
    if (drivers.bot) return !drivers.bot->done();
    return true;
  };
}

int RunHeadlessMode(engine::World& world, const Options& options, Drivers& drivers) {
  engine::HeadlessOptions headless;
  headless.maxFrames = options.frames;  // 0: no limit
  if (options.frames == kFramesNotGiven) {
    // A script gets no limit here, since the per-frame check stops the run when it finishes.
    headless.maxFrames = drivers.script ? 0 : 600;
    // A level takes a few thousand frames; a bot that is stuck must not run forever.
    if (drivers.bot) headless.maxFrames = kFramesPerLevelLimit * drivers.bot->levelsWanted();
  }
  engine::RunHeadless(world, headless, drivers.perFrame);
  return 0;
}

int RunWindowMode(engine::World& world, const Options& options, Drivers& drivers) {
  // Sound in the window only: headless playback moves with the frames anyway.
  backend::AudioDevice audio;
  // If no sound device opens, the game plays on without an output.
  if (audio.Open()) world.GetSystem<engine::AudioSystem>().SetOutput(&audio);
  engine::WindowOptions window;
  // Turns kFramesNotGiven, -1, into 0, so a window run has no limit by default.
  window.maxFrames = std::max(options.frames, 0);  // 0: no limit
  window.width = options.windowWidth;
  window.height = options.windowHeight;
  engine::DecodePng(kWindowIconPng, kWindowIconPngSize, window.icon);
  if (options.fullscreen) window.fullscreen = true;
  if (options.windowed) window.fullscreen = false;
  std::unique_ptr<autoplay::MomentShots> moments;
  std::function<bool(engine::World&)> perFrame = drivers.perFrame;
  if (!options.screenshotFile.empty()) {
    engine::UseOffscreenVideoWithoutDisplay();
    window.rememberSize = false;
    // A fixed step ties what a picture shows to the frame count, not to the speed of the machine.
    window.fixedStep = true;
    if (options.screenshotMoments.empty()) {
      window.screenshotPath = options.screenshotFile;
      window.screenshotFrames = options.frames > 0 ? options.frames : 3;
    } else {
      std::error_code ec;
      std::filesystem::create_directories(options.screenshotFile, ec);
      moments = std::make_unique<autoplay::MomentShots>(options.screenshotFile,
                                                        options.screenshotMoments);
      // This and the check below hold references to locals of this function, which is fine because
      // RunWindowed returns before they go.
      window.screenshotAt = [&](engine::World& w) { return moments->Check(w); };
      // `inner` is a copy of the original check; calling `perFrame` itself would recurse, as it is
      // being replaced here. Once all moments are done, the run ends without asking the driver.
      perFrame = [&, inner = drivers.perFrame](engine::World& w) {
        return !moments->done() && inner(w);
      };
    }
  }
  int status = engine::RunWindowed(world, window, perFrame);
  // `audio` is destroyed when this function returns, so the audio system must let go of it first.
  world.GetSystem<engine::AudioSystem>().SetOutput(nullptr);
  return status;
}

int FinishRun(engine::World& world, const Options& options, Drivers& drivers, int status) {
  engine::Debug::Log(engine::Str("ran ", world.time().frameCount, " frames"));
  // Detached before Finish, so no input reaches the recorder after its record is closed.
  world.SetInputObserver(nullptr);
  // A failed recording sets the code but does not return, so the names and the state dump are
  // still written.
  if (std::string error; !drivers.recorder->Finish(world.time().frameCount, error)) {
    std::cerr << "ember-grill: --record: " << error << "\n";
    status = 2;
  }
  if (options.listNames) {
    std::cout << "# names a script can tap in " << world.activeSceneName()
              << " (x y in pixels from the bottom left)\n";
    for (const auto& n : autoplay::TappableNames(world))
      std::cout << n.name << " " << std::lround(n.point.x) << " " << std::lround(n.point.y)
                << (n.interactable ? "" : " (not interactable now)") << "\n";
  }
  if (!options.dumpStateFile.empty()) {
    std::string error;
    if (!content::WriteStateDump(world, options.dumpStateFile, error)) {
      std::cerr << "ember-grill: " << error << "\n";
      status = 2;
    }
  }
  const auto& bot = drivers.bot;
  // A stall replaces any earlier code with 3. Falling short of the levels counts as a failure only
  // in a headless run without --frames: a limit the user chose, or a closed window, is an ordinary
  // end.
  if (bot && bot->stall()) {
    std::cerr << "ember-grill: " << autoplay::Describe(*bot->stall()) << "\n";
    status = kStalledExit;
  } else if (bot && options.headless && options.frames == kFramesNotGiven && !bot->done()) {
    std::cerr << "ember-grill: the bot finished " << bot->reports().size() << " of "
              << bot->levelsWanted() << " levels before the frame limit\n";
    status = 1;
  }
  // Checked last and returned directly, so a failed script gives 2 whatever was set above.
  if (drivers.script && drivers.script->failed()) {
    std::cerr << "ember-grill: " << options.scriptFile << ": "
              << drivers.script->error()->Describe() << "\n";
    return 2;
  }
  return status;
}

}  // namespace app
