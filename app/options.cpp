// CLI11 is costly to compile: this is the only file that includes it.
#include "app/options.h"

#include <CLI/CLI.hpp>

#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <iostream>
#include <limits>

#include "autoplay/moment_shots.h"
#include "platform/backend/sdl_gl/window_memory.h"
#include "platform/engine/engine.h"

namespace app {
namespace {

// A whole-number option in [min, max]; on failure `error` is one line in the
// form every number option shares.
template <typename T>
bool ParseWhole(const std::string& option, const std::string& text, T min, T max, T& out,
                std::string& error) {
  // from_chars skips no blanks and takes no plus sign, and comparing `end` with the end of the
  // text refuses trailing characters, so " 5", "+5" and "12x" all fail. `out` is written only on
  // success, so a refused text leaves the option's default in place.
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (!text.empty() && ec == std::errc() && end == text.data() + text.size() && value >= min &&
      value <= max) {
    out = value;
    return true;
  }
  // Out of range on the large side names both ends; anything else only the minimum.
  bool tooLarge = ec == std::errc::result_out_of_range && text.front() != '-';
  // This covers a number that fits T but exceeds a `max` set below the type's own limit.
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
  // The error_code overloads report a failed lookup as false instead of throwing, so a path that
  // cannot be examined ends as a plain refusal.
  std::error_code ec;
  if (std::filesystem::exists(file, ec))
    return !std::filesystem::is_directory(file, ec) && access(file.c_str(), W_OK) == 0;
  // A bare name such as "out.json" has an empty parent path and means the current folder. A folder
  // that does not exist yet is refused, not created.
  std::filesystem::path folder = file.parent_path();
  if (folder.empty()) folder = ".";
  return std::filesystem::is_directory(folder, ec) && access(folder.c_str(), W_OK) == 0;
}

// One variable that is set and not empty is enough. This reads only the environment and opens no
// connection, so a stale DISPLAY passes here. SDL_VIDEODRIVER counts because it lets the user
// choose a driver that needs neither of the other two.
bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
    if (const char* v = std::getenv(name); v && *v) return true;
  return false;
}

// The numbers given as text, checked; the first bad one is named in `error`.
bool ParseNumbers(const std::string& framesText, const std::string& levelsText,
                  const std::string& seedText, const std::string& sizeText,
                  const std::string& crashText, Options& options, std::string& error) {
  // An empty text means the option was not given, and its field in `options` keeps its default.
  // Checking stops at the first bad number, so fields handled earlier may already be changed when
  // this returns false.
  constexpr int kIntMax = std::numeric_limits<int>::max();
  if (!crashText.empty() &&
      !ParseWhole("--crash-at-frame", crashText, int64_t{1}, std::numeric_limits<int64_t>::max(),
                  options.crashAtFrame, error))
    return false;
  // Zero is allowed because it means no limit. The lower bound also keeps kFramesNotGiven, which
  // is -1, from being typed: "--frames -1" is refused, so the run modes can rely on -1 meaning
  // that the option was absent.
  if (!framesText.empty() && !ParseWhole("--frames", framesText, 0, kIntMax, options.frames, error))
    return false;
  // Starts at 1 because 0 in `options.levels` already stands for the bot's default.
  if (!levelsText.empty() && !ParseWhole("--levels", levelsText, 1, kIntMax, options.levels, error))
    return false;
  // A negative seed is refused rather than wrapped: "-5" would silently be a huge number.
  if (!seedText.empty()) {
    // Parsed into a local because `options.seed` is an optional: it stays unset unless a valid
    // seed was typed, and 0 is a valid seed distinct from none.
    uint64_t seed = 0;
    if (!ParseWhole("--seed", seedText, uint64_t{0}, std::numeric_limits<uint64_t>::max(), seed,
                    error))
      return false;
    options.seed = seed;
  }
  if (!sizeText.empty() &&
      !engine::ParseWindowSize(sizeText, options.windowWidth, options.windowHeight)) {
    error = engine::Str("--size: expected WxH with each side from ", engine::kMinWindowSide, " to ",
                        engine::kMaxWindowSide, ", e.g. 540x960, got '", sizeText, "'");
    return false;
  }
  return true;
}

// Options that cannot go together, or files that cannot be used; empty when
// the run may start.
std::string CheckCombinations(const Options& o) {
  // The tests run in order and only the first conflict is reported. Conflicts between two flags
  // that CLI11 can express, such as --windowed with --fullscreen, are declared in ParseOptions
  // instead.
  if (o.autoplay && !o.scriptFile.empty())
    return "--autoplay and --script both drive the finger; pick one";
  if (!o.screenshotMoments.empty() && o.screenshotFile.empty())
    return "--screenshot-at needs --screenshot DIR";
  if (!o.screenshotFile.empty() && o.headless)
    return "--screenshot draws the picture, so it cannot be --headless";
  // Both output files are tested before the run, since the state dump is written only at its end
  // and a long game would otherwise be played for nothing.
  if (!o.dumpStateFile.empty() && !CanWriteFile(o.dumpStateFile))
    return "--dump-state: cannot write " + o.dumpStateFile;
  if (!o.recordFile.empty() && !CanWriteFile(o.recordFile))
    return "--record: cannot write " + o.recordFile;
  if (!o.recordFile.empty() && o.recordFile == o.scriptFile)
    return "--record would write over the --script it plays; name another file";
  return {};
}

}  // namespace

std::string CheckRemoteConfigSource(const std::string& source) {
  // No source given is not an error, so main can call this for every run.
  if (source.empty()) return {};
  // rfind with position 0 can match only at the start, which makes it a prefix test. The match is
  // case-sensitive.
  bool url = source.rfind("http://", 0) == 0 || source.rfind("https://", 0) == 0;
  std::error_code ec;
  if (!url && source.find("://") != std::string::npos)
    return "--remote-config takes an http(s) address or a file, not " + source;
  // A missing path and a directory both fail this test. The address of an http source is not
  // contacted here.
  if (!url && !std::filesystem::is_regular_file(source, ec))
    return "cannot read remote config " + source;
  return {};
}

// Returns the code instead of exiting, so callers can write `return FailWith(...)` and the message
// and exit code stay together.
int FailWith(const std::string& message) {
  std::cerr << "ember-grill: " << message << "\n";
  return 2;
}

// Works in three steps: declare the options, let CLI11 fill `o` and the local texts, then check
// numbers and combinations. An empty result tells main to go on; any value is the process's exit
// code.
std::optional<int> ParseOptions(int argc, char** argv, Options& o) {
  CLI::App app{"Ember Grill: grill, season and serve."};
  app.footer(
      "ember-grill simulate --help: the balance simulator (many headless games, a table "
      "and pictures of the economy)");
  bool showVersion = false;
  // These numbers are bound as texts so that ParseNumbers words their refusals, and so that an
  // empty text can mean not given.
  std::string framesText, levelsText, seedText, sizeText, crashText;
  // The pointer is kept so that --seed-property can be tied to this option with needs().
  auto* checkOption = app.add_option("--check-remote-config", o.checkRemoteConfig,
                                     "print every value of this remote-config document the game "
                                     "would refuse and what each player gets, and exit (non-zero "
                                     "when any is refused)");
  app.add_option("--seed-property", o.seedProperty,
                 "with --check-remote-config: the values for a player of this analytics seed "
                 "(1 to 12) instead of a table of all twelve")
      ->check(CLI::Range(1, 12))
      ->needs(checkOption);
  app.add_flag("--version", showVersion, "print the version and exit");
  app.add_flag("--headless", o.headless, "run without a window, at a fixed frame step");
  app.add_option("--frames", framesText,
                 "exit after this many frames (0: no limit; not given: a plain headless run "
                 "stops after 600)");
  app.add_option("--data-dir", o.dataDir, "where progress, settings and logs are kept");
  app.add_option("--seed", seedText,
                 "seed of the random generator, 0 to 18446744073709551615 (default: from the "
                 "system, written to the log)");
  app.add_option("--log-level", o.logLevel,
                 "debug, info, warning, error or off, for the terminal and the log file "
                 "(default: warnings on the terminal, info in the file)")
      ->check(CLI::IsMember({"debug", "info", "warning", "warn", "error", "off"}));
  app.add_option("--remote-config", o.remoteConfig,
                 "fetch the remote configuration from this http(s) address or file");
  app.add_option("--script", o.scriptFile, "play this input script (taps, presses, waits)");
  app.add_option("--dump-state", o.dumpStateFile,
                 "at exit, write the stored progress, tuning values, scene and time as JSON");
  app.add_option("--record", o.recordFile,
                 "write this run's input to this file as a script that replays it "
                 "(--headless --script FILE), kept up to date every second");
  // For the crash-report tests only, so not in --help.
  app.add_option("--crash-at-frame", crashText, "crash on purpose in this frame")->group("");
  app.add_flag("--list-names", o.listNames,
               "at exit, print the names a script can tap in the active scene, with their "
               "screen points");
  app.add_option("--screenshot", o.screenshotFile,
                 "write the picture to this PNG after --frames frames (default 3) and exit");
  // The delimiter splits one argument into several moments: "start,result" becomes two entries,
  // and each is checked against the known names.
  app.add_option("--screenshot-at", o.screenshotMoments,
                 "with --screenshot DIR: write DIR/MOMENT.png when each moment comes "
                 "(start, burner, seasoning, completed, result), then exit")
      ->delimiter(',')
      ->check(CLI::IsMember(autoplay::MomentShots::Names()));
  app.add_option("--size", sizeText, "window size WxH (default 540x960, then as remembered)");
  // Neither flag has a --no- form; giving neither leaves both false, and RunWindowMode then sets
  // no mode of its own.
  auto* fullscreenFlag = app.add_flag("--fullscreen", o.fullscreen, "start in fullscreen");
  app.add_flag("--windowed", o.windowed, "start in a window")->excludes(fullscreenFlag);
  // The options below that need this flag are refused by CLI11 without it, so CheckCombinations
  // does not have to test them.
  auto* autoplayFlag = app.add_flag("--autoplay", o.autoplay, "the bot plays the levels");
  app.add_option("--levels", levelsText, "with --autoplay: stop after this many finished levels")
      ->needs(autoplayFlag);
  app.add_flag("--watch-ads", o.watchAds,
               "with --autoplay: take the advert offers (VIP start, triple coins)")
      ->needs(autoplayFlag);
  app.add_flag("--spend", o.spend,
               "with --autoplay: on the start screen, buy in the store whatever is affordable")
      ->needs(autoplayFlag);
  // For the simulator, which starts the game as its players: not in --help.
  app.add_option("--bot-profile", o.botProfile, "")->needs(autoplayFlag)->group("");
  app.add_flag("--economy-lines", o.economyLines, "")->group("");
  app.add_option("--language", o.language,
                 "texts in this language (en, de, es ...), not the system's");
  app.add_flag("--debug,--debug-panel", o.debugPanel,
               "open the tuning panel (F1 shows and hides it)");
  app.add_flag("--remind", o.remind, "show the daily reminder if it is due, then exit");
  app.footer(R"(Controls in the window:
  mouse or touch   the finger: tap, press, drag
  Esc              back: closes the topmost panel, or opens the settings in a level
  F1               show or hide the tuning panel (with --debug)
  F3               show or hide the frame statistics
  F11, Alt+Enter   fullscreen on or off

Exit codes:
  0  the run ended as asked
  1  it ended short: a value refused by --check-remote-config, a bot that did
     not finish its levels, a reminder that could not be shown, no display
  2  a bad argument, an unreadable file or script line, a state dump not written
  3  another ember-grill is already running on this data directory, or the
     autoplay bot stalled

Environment:
  XDG_DATA_HOME       the data directory is $XDG_DATA_HOME/ember-grill
                      (default ~/.local/share/ember-grill; --data-dir overrides)
  EMBER_ASSETS_DIR    where the game's tables and settings are read from
  DISPLAY, WAYLAND_DISPLAY   the display the window opens on
  SDL_VIDEODRIVER, SDL_AUDIODRIVER and the other SDL_* variables
                      are SDL's own (SDL_AUDIODRIVER=dummy: no sound card))");
  try {
    // CallForHelp derives from ParseError, so its handler must come first; otherwise --help would
    // be reported as an error with code 2. Every other parse error gets the one-line form and code
    // 2 in place of CLI11's own codes.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::cerr << "ember-grill: " << e.what() << " (see --help)\n";
    return 2;
  }
  // --version is an ordinary flag, read only after the whole line has parsed, so an unknown option
  // beside it still ends with code 2.
  if (showVersion) {
    std::cout << "ember-grill " << EMBER_VERSION << "\n";
    return 0;
  }
  // Checking a document needs nothing else of the command line.
  if (!o.checkRemoteConfig.empty()) return std::nullopt;

  std::string error;
  // Numbers come before combinations, because a combination check is only worth reporting once the
  // values themselves are accepted.
  if (!ParseNumbers(framesText, levelsText, seedText, sizeText, crashText, o, error))
    return FailWith(error);
  if (std::string refused = CheckCombinations(o); !refused.empty()) return FailWith(refused);
  // Headless runs and reminders open no game window, and screenshots can be drawn offscreen, so
  // only a normal window run needs a display. The code is 1, not 2: the arguments are fine, but
  // the surroundings do not allow the run.
  if (!o.headless && !o.remind && o.screenshotFile.empty() && !HasDisplay()) {
    std::cerr << "ember-grill: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are "
                 "unset); play headless with --headless --autoplay or --script FILE, or draw "
                 "pictures with --screenshot FILE\n";
    return 1;
  }
  return std::nullopt;
}

}  // namespace app
