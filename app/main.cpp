// ember-grill: the command line, and the composition of backends and services.
#include <CLI/CLI.hpp>

#include <malloc.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <random>
#include <sstream>

#include "autoplay/bot.h"
#include "autoplay/input_script.h"
#include "autoplay/level_recorder.h"
#include "autoplay/moment_shots.h"
#include "config/remote_config_check.h"
#include "content/game_boot.h"
#include "content/state_dump.h"
#include "platform/backend/headless/headless_app.h"
#include "platform/backend/sdl_gl/audio_device.h"
#include "platform/backend/sdl_gl/sdl_app.h"
#include "platform/backend/sdl_gl/window_memory.h"
#include "platform/engine/audio/audio_system.h"
#include "platform/engine/data_dir.h"
#include "platform/engine/engine.h"
#include "services/localize/localize.h"
#include "services/localize/localize_table.h"
#include "services/reminder.h"

namespace {

constexpr int kFramesPerLevelLimit = 40'000;

std::filesystem::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "ember-grill";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local/share/ember-grill";
  return std::filesystem::current_path() / "ember-grill-data";
}

// A whole-number option in [min, max]; on failure `error` is one line in the
// form every number option shares.
template <typename T>
bool ParseWhole(const std::string& option, const std::string& text, T min, T max, T& out,
                std::string& error) {
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (!text.empty() && ec == std::errc() && end == text.data() + text.size() && value >= min &&
      value <= max) {
    out = value;
    return true;
  }
  // Out of range on the large side names both ends; anything else only the minimum.
  bool tooLarge = ec == std::errc::result_out_of_range && text.front() != '-';
  if (ec == std::errc() && end == text.data() + text.size() && value > max) tooLarge = true;
  error = tooLarge ? engine::Str(option, ": expected a whole number from ", +min, " to ", +max,
                                 ", got '", text, "'")
                   : engine::Str(option, ": expected a whole number of at least ", +min, ", got '",
                                 text, "'");
  return false;
}

// True when the file can be written at exit: an existing file we may write, or
// a new name in a folder we may write to.
bool CanWriteFile(const std::filesystem::path& file) {
  std::error_code ec;
  if (std::filesystem::exists(file, ec))
    return !std::filesystem::is_directory(file, ec) && access(file.c_str(), W_OK) == 0;
  std::filesystem::path folder = file.parent_path();
  if (folder.empty()) folder = ".";
  return std::filesystem::is_directory(folder, ec) && access(folder.c_str(), W_OK) == 0;
}

bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
    if (const char* v = std::getenv(name); v && *v) return true;
  return false;
}

// A seed from the operating system, for runs that did not ask for one.
uint64_t SeedFromSystem() {
  std::random_device device;
  return (uint64_t{device()} << 32) ^ device();
}

}  // namespace

int main(int argc, char** argv) {
  // Two malloc arenas, not eight a core: the worker pool and the software
  // rasteriser's threads would each keep an arena of freed blocks (about 10 MB
  // of a windowed run's memory), and none of them allocates in a hot loop.
  mallopt(M_ARENA_MAX, 2);
  CLI::App app{"Ember Grill: grill, season and serve."};
  bool showVersion = false;
  bool headless = false;
  std::string framesText, levelsText, seedText;
  std::string dataDir;
  std::string logLevel;
  std::string remoteConfig;
  std::string scriptFile;
  std::string dumpStateFile;
  std::string screenshotFile;
  std::vector<std::string> screenshotMoments;
  std::string sizeText;
  bool fullscreen = false;
  bool autoplayOn = false;
  bool watchAds = false;
  bool spend = false;
  bool windowed = false;
  bool listNames = false;
  std::string checkRemoteConfig;
  std::string language;
  bool debugPanel = false;
  bool remind = false;
  app.add_option("--check-remote-config", checkRemoteConfig,
                 "print every value of this remote-config document the game would refuse, "
                 "and exit (non-zero when any is refused)");
  app.add_flag("--version", showVersion, "print the version and exit");
  app.add_flag("--headless", headless, "run without a window, at a fixed frame step");
  app.add_option("--frames", framesText, "exit after this many frames (0: no limit)");
  app.add_option("--data-dir", dataDir, "where progress, settings and logs are kept");
  app.add_option("--seed", seedText,
                 "seed of the random generator, 0 to 18446744073709551615 (default: from the "
                 "system, written to the log)");
  app.add_option("--log-level", logLevel,
                 "debug, info, warning, error or off, for the terminal and the log file "
                 "(default: warnings on the terminal, info in the file)")
      ->check(CLI::IsMember({"debug", "info", "warning", "warn", "error", "off"}));
  app.add_option("--remote-config", remoteConfig,
                 "fetch the remote configuration from this http(s) address or file");
  app.add_option("--script", scriptFile, "play this input script (taps, presses, waits)");
  app.add_option("--dump-state", dumpStateFile,
                 "at exit, write the stored progress, tuning values, scene and time as JSON");
  app.add_flag("--list-names", listNames,
               "at exit, print the names a script can tap in the active scene, with their "
               "screen points");
  app.add_option("--screenshot", screenshotFile,
                 "write the picture to this PNG after --frames frames (default 3) and exit");
  app.add_option("--screenshot-at", screenshotMoments,
                 "with --screenshot DIR: write DIR/MOMENT.png when each moment comes "
                 "(start, burner, seasoning, completed, result), then exit")
      ->delimiter(',')
      ->check(CLI::IsMember(autoplay::MomentShots::Names()));
  app.add_option("--size", sizeText, "window size WxH (default 540x960, then as remembered)");
  auto* fullscreenFlag = app.add_flag("--fullscreen", fullscreen, "start in fullscreen");
  app.add_flag("--windowed", windowed, "start in a window")->excludes(fullscreenFlag);
  auto* autoplayFlag = app.add_flag("--autoplay", autoplayOn, "the bot plays the levels");
  app.add_option("--levels", levelsText, "with --autoplay: stop after this many finished levels")
      ->needs(autoplayFlag);
  app.add_flag("--watch-ads", watchAds,
               "with --autoplay: take the advert offers (VIP start, triple coins)")
      ->needs(autoplayFlag);
  app.add_flag("--spend", spend,
               "with --autoplay: on the start screen, buy in the store whatever is affordable")
      ->needs(autoplayFlag);
  app.add_option("--language", language,
                 "texts in this language (en, de, es ...), not the system's");
  app.add_flag("--debug,--debug-panel", debugPanel,
               "open the tuning panel (F1 shows and hides it)");
  app.add_flag("--remind", remind, "show the daily reminder if it is due, then exit");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::cerr << "ember-grill: " << e.what() << " (see --help)\n";
    return 2;
  }
  if (showVersion) {
    std::cout << "ember-grill " << EMBER_VERSION << "\n";
    return 0;
  }
  if (!checkRemoteConfig.empty())
    return CheckRemoteConfigDocument(checkRemoteConfig, std::cout, std::cerr);

  auto fail = [](const std::string& message) {
    std::cerr << "ember-grill: " << message << "\n";
    return 2;
  };
  std::string error;
  int frames = 0, levels = 0;
  uint64_t seed = 0;
  constexpr int kIntMax = std::numeric_limits<int>::max();
  if (!framesText.empty() && !ParseWhole("--frames", framesText, 0, kIntMax, frames, error))
    return fail(error);
  if (!levelsText.empty() && !ParseWhole("--levels", levelsText, 1, kIntMax, levels, error))
    return fail(error);
  // A negative seed is refused rather than wrapped: "-5" would silently be a huge number.
  if (!seedText.empty() && !ParseWhole("--seed", seedText, uint64_t{0},
                                       std::numeric_limits<uint64_t>::max(), seed, error))
    return fail(error);
  int windowWidth = 0, windowHeight = 0;
  if (!sizeText.empty() && !engine::ParseWindowSize(sizeText, windowWidth, windowHeight))
    return fail(engine::Str("--size: expected WxH with each side from ", engine::kMinWindowSide,
                            " to ", engine::kMaxWindowSide, ", e.g. 540x960, got '", sizeText,
                            "'"));
  if (autoplayOn && !scriptFile.empty())
    return fail("--autoplay and --script both drive the finger; pick one");
  if (!screenshotMoments.empty() && screenshotFile.empty())
    return fail("--screenshot-at needs --screenshot DIR");
  if (!screenshotFile.empty() && headless)
    return fail("--screenshot draws the picture, so it cannot be --headless");
  if (!dumpStateFile.empty() && !CanWriteFile(dumpStateFile))
    return fail("--dump-state: cannot write " + dumpStateFile);
  if (!headless && !remind && screenshotFile.empty() && !HasDisplay()) {
    std::cerr << "ember-grill: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are "
                 "unset); play headless with --headless --autoplay or --script FILE, or draw "
                 "pictures with --screenshot FILE\n";
    return 1;
  }

  // The terminal shows warnings and errors unless --log-level says otherwise; the
  // log file keeps the info lines too.
  engine::LogLevel level = engine::LogLevel::Info;
  if (!logLevel.empty()) {
    engine::Debug::ParseLevel(logLevel, level);
    engine::Debug::SetLevel(level);
  } else {
    engine::Debug::SetLevel(engine::LogLevel::Info);
    engine::Debug::SetConsoleLevel(engine::LogLevel::Warning);
  }
  std::filesystem::path data = dataDir.empty() ? DefaultDataDir() : std::filesystem::path(dataDir);
  std::error_code ec;
  std::filesystem::create_directories(data, ec);
  if (ec) return fail(engine::Str("cannot create data directory ", data, ": ", ec.message()));
  // One game per data directory: a second one would overwrite the first one's progress.
  engine::DataDirLock dataLock;
  std::string lockError;
  if (!dataLock.Acquire(data, lockError)) {
    if (remind) {
      std::cout << "ember-grill is running and shows the reminder itself\n";
      return 0;
    }
    std::cerr << "ember-grill: " << lockError << "\n";
    return 3;
  }
  if (remind) return ember::ShowDueReminder(data, std::cout, std::cerr);
  std::string readOnlyReason;
  bool dataWritable = engine::CanWriteIn(data, readOnlyReason);
  if (!dataWritable)
    std::cerr << "ember-grill: progress cannot be kept in " << data.string() << " ("
              << readOnlyReason << "); this run plays from what is stored there and keeps "
              << "nothing\n";
  else
    engine::Debug::OpenLogFile((data / "ember-grill.log").string());

  // A remote configuration is fetched from http(s) or read from a file, nothing
  // else. A file that is not there is a mistyped argument; a file whose content
  // cannot be used is a failed fetch, and the game plays on the in-app defaults
  // (and the values kept from an earlier fetch), as with a server that fails.
  if (!remoteConfig.empty()) {
    bool url = remoteConfig.rfind("http://", 0) == 0 || remoteConfig.rfind("https://", 0) == 0;
    if (!url && remoteConfig.find("://") != std::string::npos)
      return fail("--remote-config takes an http(s) address or a file, not " + remoteConfig);
    if (!url && !std::filesystem::is_regular_file(remoteConfig, ec))
      return fail("cannot read remote config " + remoteConfig);
  }

  // The script is read whole before anything runs: a bad line stops the run at once.
  std::unique_ptr<autoplay::InputScriptRunner> script;
  std::vector<autoplay::ScriptAction> actions;
  if (!scriptFile.empty()) {
    std::string scriptError;
    auto parsed = autoplay::LoadInputScript(scriptFile, scriptError);
    if (!parsed) return fail(scriptError);
    actions = std::move(*parsed);
  }

  if (seedText.empty()) seed = SeedFromSystem();
  engine::Debug::Log(
      engine::Str("Random seed ", seed, " (replay this run with --seed ", seed, ")"));

  engine::World world;
  world.SetDataDir(data);
  world.SetDataDirReadOnly(!dataWritable);
  world.random().InitState(seed);
  if (!language.empty()) {
    namespace Util = ember::Emberhall::Util;
    Util::SystemLanguage chosen = Util::LanguageFromCode(language);
    if (chosen == Util::SystemLanguage::Unknown)
      std::cerr << "ember-grill: no language '" << language << "'; the texts stay in "
                << Util::LanguageName(Util::LocalizeSetting::Language()) << "\n";
    else
      Util::LocalizeSetting::SetLanguage(chosen);
    if (chosen != Util::SystemLanguage::Unknown && !Util::LocalizeTable::Get().HasLanguage(chosen))
      std::cerr << "ember-grill: no texts in " << Util::LanguageName(chosen)
                << " yet; they show in English\n";
  }
  content::BootOptions boot;
  boot.debugPanel = debugPanel;
  boot.remoteConfigSource = remoteConfig;
  // A script or the bot sees adverts as headless does: each closes at the end of
  // its countdown, so a run plays the same in the window.
  boot.headless = headless || !scriptFile.empty() || autoplayOn;
  content::BootGame(world, boot);
  // A script's levels are written down as the bot's are.
  autoplay::LevelRecorder scriptLevels;
  if (!scriptFile.empty()) {
    script = std::make_unique<autoplay::InputScriptRunner>(world, std::move(actions));
    world.SetInputDriver(script.get());
    scriptLevels.onLevelFinished = [](const autoplay::LevelReport& report) {
      std::cout << autoplay::ToJsonLine(report) << std::endl;
    };
  }
  std::unique_ptr<autoplay::AutoplayBot> bot;
  if (autoplayOn) {
    autoplay::BotOptions botOptions;
    botOptions.levels = levels > 0 ? levels : (headless ? 1 : 1'000'000);
    botOptions.watchVipAdvert = watchAds;
    botOptions.watchResultAdvert = watchAds;
    botOptions.spend = spend;
    bot = std::make_unique<autoplay::AutoplayBot>(world, botOptions);
    bot->onLevelFinished = [](const autoplay::LevelReport& report) {
      std::cout << autoplay::ToJsonLine(report) << std::endl;
    };
    world.SetInputDriver(bot.get());
  }
  // A script run ends with its script and an autoplay run with its levels, unless a
  // frame limit says otherwise; a plain headless run stops after 600 frames.
  std::function<bool(engine::World&)> perFrame = [&](engine::World& w) {
    if (script) scriptLevels.Observe(w);
    if (frames > 0) return true;
    if (script) return !script->finished();
    if (bot) return !bot->done();
    return true;
  };
  int status = 0;
  if (headless) {
    engine::HeadlessOptions options;
    options.maxFrames = frames > 0 ? frames : (script ? 0 : 600);
    // A level takes a few thousand frames; a bot that is stuck must not run forever.
    if (bot && frames == 0) options.maxFrames = kFramesPerLevelLimit * bot->levelsWanted();
    engine::RunHeadless(world, options, perFrame);
  } else {
    // Sound in the window only: headless playback moves with the frames anyway.
    backend::AudioDevice audio;
    if (audio.Open()) world.GetSystem<engine::AudioSystem>().SetOutput(&audio);
    engine::WindowOptions options;
    options.maxFrames = frames;
    options.width = windowWidth;
    options.height = windowHeight;
    if (fullscreen) options.fullscreen = true;
    if (windowed) options.fullscreen = false;
    std::unique_ptr<autoplay::MomentShots> moments;
    if (!screenshotFile.empty()) {
      engine::UseOffscreenVideoWithoutDisplay();
      options.rememberSize = false;
      options.fixedStep = true;
      if (screenshotMoments.empty()) {
        options.screenshotPath = screenshotFile;
        options.screenshotFrames = frames > 0 ? frames : 3;
      } else {
        std::filesystem::create_directories(screenshotFile, ec);
        moments = std::make_unique<autoplay::MomentShots>(screenshotFile, screenshotMoments);
        options.screenshotAt = [&](engine::World& w) { return moments->Check(w); };
        auto inner = perFrame;
        perFrame = [&, inner](engine::World& w) { return !moments->done() && inner(w); };
      }
    }
    status = engine::RunWindowed(world, options, perFrame);
    world.GetSystem<engine::AudioSystem>().SetOutput(nullptr);
  }
  engine::Debug::Log(engine::Str("ran ", world.time().frameCount, " frames"));
  if (listNames) {
    std::cout << "# names a script can tap in " << world.activeSceneName()
              << " (x y in pixels from the bottom left)\n";
    for (const auto& n : autoplay::TappableNames(world))
      std::cout << n.name << " " << std::lround(n.point.x) << " " << std::lround(n.point.y)
                << (n.interactable ? "" : " (not interactable now)") << "\n";
  }
  if (!dumpStateFile.empty()) {
    std::string error;
    if (!content::WriteStateDump(world, dumpStateFile, error)) {
      std::cerr << "ember-grill: " << error << "\n";
      status = 2;
    }
  }
  if (bot && headless && frames == 0 && !bot->done()) {
    std::cerr << "ember-grill: the bot finished " << bot->reports().size() << " of "
              << bot->levelsWanted() << " levels before the frame limit\n";
    status = 1;
  }
  if (script && script->failed()) {
    std::cerr << "ember-grill: " << scriptFile << ": " << script->error()->Describe() << "\n";
    return 2;
  }
  return status;
}
