// ember-grill: the command line, and the composition of backends and services.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "autoplay/bot.h"
#include "autoplay/input_script.h"
#include "autoplay/moment_shots.h"
#include "config/remote_config_check.h"
#include "content/game_boot.h"
#include "content/state_dump.h"
#include "platform/backend/headless/headless_app.h"
#include "platform/backend/sdl_gl/audio_device.h"
#include "platform/backend/sdl_gl/sdl_app.h"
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

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Ember Grill: grill, season and serve."};
  bool showVersion = false;
  bool headless = false;
  int frames = 0;
  std::string dataDir;
  uint64_t seed = 0;
  bool seedGiven = false;
  std::string logLevel = "info";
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
  int levels = 0;
  bool windowed = false;
  std::string checkRemoteConfig;
  std::string language;
  bool debugPanel = false;
  bool remind = false;
  app.add_option("--check-remote-config", checkRemoteConfig,
                 "print every value of this remote-config document the game would refuse, "
                 "and exit (non-zero when any is refused)");
  app.add_flag("--version", showVersion, "print the version and exit");
  app.add_flag("--headless", headless, "run without a window, at a fixed frame step");
  app.add_option("--frames", frames, "exit after this many frames")->check(CLI::NonNegativeNumber);
  app.add_option("--data-dir", dataDir, "where progress, settings and logs are kept");
  app.add_option_function<uint64_t>(
      "--seed",
      [&](uint64_t s) {
        seed = s;
        seedGiven = true;
      },
      "seed of the random generator");
  app.add_option("--log-level", logLevel, "debug, info, warning, error or off")
      ->check(CLI::IsMember({"debug", "info", "warning", "warn", "error", "off"}));
  app.add_option("--remote-config", remoteConfig,
                 "fetch the remote configuration from this http(s) address or file");
  app.add_option("--script", scriptFile, "play this input script (taps, presses, waits)");
  app.add_option("--dump-state", dumpStateFile,
                 "at exit, write the stored progress, tuning values, scene and time as JSON");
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
  app.add_option("--levels", levels, "with --autoplay: stop after this many finished levels")
      ->check(CLI::PositiveNumber)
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

  int windowWidth = 0, windowHeight = 0;
  if (!sizeText.empty()) {
    char x = 0;
    std::istringstream in(sizeText);
    if (!(in >> windowWidth >> x >> windowHeight) || (x != 'x' && x != 'X') || !in.eof() ||
        windowWidth < 64 || windowHeight < 64 || windowWidth > 16384 || windowHeight > 16384) {
      std::cerr << "ember-grill: --size wants WxH, e.g. 540x960 (got '" << sizeText << "')\n";
      return 2;
    }
  }
  if (autoplayOn && !scriptFile.empty()) {
    std::cerr << "ember-grill: --autoplay and --script both drive the finger; pick one\n";
    return 2;
  }
  if (!screenshotMoments.empty() && screenshotFile.empty()) {
    std::cerr << "ember-grill: --screenshot-at needs --screenshot DIR\n";
    return 2;
  }
  if (!screenshotFile.empty() && headless) {
    std::cerr << "ember-grill: --screenshot draws the picture, so it cannot be --headless\n";
    return 2;
  }

  engine::LogLevel level = engine::LogLevel::Info;
  engine::Debug::ParseLevel(logLevel, level);
  engine::Debug::SetLevel(level);
  std::filesystem::path data = dataDir.empty() ? DefaultDataDir() : std::filesystem::path(dataDir);
  std::error_code ec;
  std::filesystem::create_directories(data, ec);
  if (ec) {
    std::cerr << "ember-grill: cannot create data directory " << data << ": " << ec.message()
              << "\n";
    return 2;
  }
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

  // A remote configuration is fetched from http(s) or read from a file, nothing else.
  if (!remoteConfig.empty()) {
    bool url = remoteConfig.rfind("http://", 0) == 0 || remoteConfig.rfind("https://", 0) == 0;
    if (!url && remoteConfig.find("://") != std::string::npos) {
      std::cerr << "ember-grill: --remote-config takes an http(s) address or a file, not "
                << remoteConfig << "\n";
      return 2;
    }
    if (!url && !std::filesystem::is_regular_file(remoteConfig, ec)) {
      std::cerr << "ember-grill: cannot read remote config " << remoteConfig << "\n";
      return 2;
    }
  }

  // The script is read whole before anything runs: a bad line stops the run at once.
  std::unique_ptr<autoplay::InputScriptRunner> script;
  std::vector<autoplay::ScriptAction> actions;
  if (!scriptFile.empty()) {
    std::ifstream in(scriptFile, std::ios::binary);
    if (!in) {
      std::cerr << "ember-grill: cannot read script " << scriptFile << "\n";
      return 2;
    }
    std::ostringstream text;
    text << in.rdbuf();
    autoplay::ScriptError error;
    auto parsed = autoplay::ParseInputScript(text.str(), error);
    if (!parsed) {
      std::cerr << "ember-grill: " << scriptFile << ": " << error.Describe() << "\n";
      return 2;
    }
    actions = std::move(*parsed);
  }

  engine::World world;
  world.SetDataDir(data);
  world.SetDataDirReadOnly(!dataWritable);
  if (seedGiven) world.random().InitState(seed);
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
  boot.headless = headless;
  content::BootGame(world, boot);
  if (!scriptFile.empty()) {
    script = std::make_unique<autoplay::InputScriptRunner>(world, std::move(actions));
    world.SetInputDriver(script.get());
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
  std::function<bool(engine::World&)> perFrame = [&](engine::World&) {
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
