// The command line: what a run was asked to do, read and checked before
// anything starts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// --frames not given: a plain headless run stops after 600 frames, a bot run
// after a stuck-bot limit, a script or window run when it ends.
inline constexpr int kFramesNotGiven = -1;

// Every option, as given (texts) and as checked (numbers).
struct Options {
  bool headless = false;
  bool fullscreen = false;
  bool windowed = false;
  bool autoplay = false;
  bool watchAds = false;
  bool spend = false;
  bool listNames = false;
  bool debugPanel = false;
  bool remind = false;
  std::string dataDir;
  std::string logLevel;
  std::string remoteConfig;
  std::string scriptFile;
  std::string dumpStateFile;
  std::string recordFile;
  std::string screenshotFile;
  std::vector<std::string> screenshotMoments;
  std::string checkRemoteConfig;
  std::optional<int> seedProperty;  // with checkRemoteConfig: one player's values, not the table
  std::string language;
  std::string botProfile;     // with autoplay: a kind of player (a simulation's profile)
  bool economyLines = false;  // the level lines also carry the economy fields

  int frames = kFramesNotGiven;           // 0: no limit; not given: the run mode's own end
  int levels = 0;                         // 0: the bot's default
  std::optional<uint64_t> seed;           // unset: drawn from the system
  int windowWidth = 0, windowHeight = 0;  // 0: as remembered
  int64_t crashAtFrame = 0;               // tests only: crash in this frame (0: never)
};

// Reads the command line into `options`. Returns an exit code when the run
// ends here (help, version, a bad option: 0 or 2, the message already
// printed), nothing when the game should start.
std::optional<int> ParseOptions(int argc, char** argv, Options& options);

// A remote configuration is fetched from http(s) or read from a file, nothing
// else. A file that is not there is a mistyped argument (the message says so);
// a file whose content cannot be used is a failed fetch, and the game plays on
// the in-app defaults. Empty when the source may be used.
std::string CheckRemoteConfigSource(const std::string& source);

// Prints one line for a refused option and gives the exit code for it.
int FailWith(const std::string& message);

}  // namespace app
