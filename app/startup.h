// What a run sets up before the world exists: the log, the data directory and
// its lock, the input script, the seed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "app/options.h"
#include "autoplay/bot.h"
#include "autoplay/input_recorder.h"
#include "autoplay/input_script.h"
#include "platform/engine/data_dir.h"
#include "platform/engine/world.h"

namespace app {

// The terminal shows warnings and errors unless --log-level says otherwise;
// the log file keeps the info lines too.
void SetUpLogging(const Options& options);

// The data directory this run keeps its progress in, locked for this process.
struct DataDir {
  std::filesystem::path path;
  bool writable = true;
  engine::DataDirLock lock;
};

// Creates and locks the data directory and opens the log file in it. Returns
// an exit code when the run ends here: a directory that cannot be made (2),
// another game on it (3), or --remind, which is answered here.
std::optional<int> OpenDataDir(const Options& options, DataDir& dir);

// The script is read whole before anything runs: a bad line stops the run
// at once (the exit code is returned, the message printed).
// Reads the bot's profile, when one is given, into its options.
std::optional<int> LoadBotProfile(const std::string& file, autoplay::BotOptions& out);

std::optional<int> LoadScript(const std::string& file, std::vector<autoplay::ScriptAction>& out);

// Crash reports go to the data directory; the last run's crash is mentioned
// once (log and stderr), and only the newest reports are kept.
void SetUpCrashReports(const DataDir& dir);

// The seed asked for, else the seed of the script's recording, else one from
// the operating system; written to the log.
uint64_t ChooseSeed(const Options& options, const autoplay::ScriptHeader& script);

// What this run starts from, for a recording's header: call before the game
// boots (the store is read as it was left).
autoplay::RecordingHeader DescribeStart(const Options& options, engine::World& world, uint64_t seed,
                                        bool advertsAuto);

// A replay that starts from something else than its recording did says so in
// one line on stderr, and plays on.
void CheckReplayStart(const autoplay::ScriptHeader& recorded,
                      const autoplay::RecordingHeader& here);

// --language: the texts in that language, or a line saying why not.
void ApplyLanguage(const std::string& code);

}  // namespace app
