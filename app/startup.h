// What a run sets up before the world exists: the log, the data directory and
// its lock, the input script, the seed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "app/options.h"
#include "autoplay/bot.h"
#include "autoplay/input_script.h"
#include "platform/engine/data_dir.h"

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

// The seed asked for, or one from the operating system, written to the log.
uint64_t ChooseSeed(const Options& options);

// --language: the texts in that language, or a line saying why not.
void ApplyLanguage(const std::string& code);

}  // namespace app
