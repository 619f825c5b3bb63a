/*
 * Each step that can end the run returns an optional exit code: an empty one means carry on, a
 * value means stop with it. OpenDataDir fills in the DataDir that SetUpCrashReports reads, so it
 * has to come first. The seed from ChooseSeed goes into the header built by DescribeStart, and
 * CheckReplayStart compares that header with the one read from a script. Problems that need not
 * end the run, such as an unwritable directory or an unknown language, are reported on stderr and
 * the run goes on.
 */
#include "app/startup.h"

#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#include "autoplay/bot_profile.h"
#include "platform/engine/crash_report.h"
#include "platform/engine/engine.h"
#include "platform/engine/prefs/prefs.h"
#include "platform/services/desktop_remote_config.h"
#include "services/localize/localize.h"
#include "services/localize/localize_table.h"
#include "services/reminder.h"

namespace app {
namespace {

// A variable that is set but empty counts as unset, hence the second test on each. With
// XDG_DATA_HOME empty and HOME=/home/u the result is /home/u/.local/share/ember-grill.
std::filesystem::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "ember-grill";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local/share/ember-grill";
  return std::filesystem::current_path() / "ember-grill-data";
}

// A short digest of some text: enough to tell two starts apart, not a secret.
std::string Digest(std::string_view text) {
  uint64_t hash = 14695981039346656037ull;  // FNV-1a
  // The unsigned char keeps bytes above 127 from being sign-extended into the upper bits. The
  // product wraps modulo 2^64, which is well defined for unsigned types.
  for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  // Sixteen hex digits, zero-padded, and the terminating NUL.
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(hash));
  return out;
}

// A file that is missing or cannot be opened gives the same empty string as an empty file;
// DescribeStart relies on this to treat both as no tuning.
std::string ReadWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  return text.str();
}

}  // namespace

void SetUpLogging(const Options& options) {
  if (!options.logLevel.empty()) {
    // Preset so that SetLevel gets a defined value even if the parser leaves it alone.
    engine::LogLevel level = engine::LogLevel::Info;
    engine::Debug::ParseLevel(options.logLevel, level);
    engine::Debug::SetLevel(level);
  } else {
    engine::Debug::SetLevel(engine::LogLevel::Info);
    engine::Debug::SetConsoleLevel(engine::LogLevel::Warning);
  }
}

std::optional<int> OpenDataDir(const Options& options, DataDir& dir) {
  dir.path = options.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(options.dataDir);
  std::error_code ec;
  // The error_code overload reports failure without throwing, and a directory that already exists
  // is no error.
  std::filesystem::create_directories(dir.path, ec);
  if (ec)
    return FailWith(engine::Str("cannot create data directory ", dir.path, ": ", ec.message()));
  // One game per data directory: a second one would overwrite the first one's progress.
  std::string lockError;
  // The lock sits in the caller's DataDir, so it outlasts this call. It is taken before the
  // reminder, the write check and the log file touch the directory.
  if (!dir.lock.Acquire(dir.path, lockError)) {
    if (options.remind) {
      std::cout << "ember-grill is running and shows the reminder itself\n";
      return 0;
    }
    std::cerr << "ember-grill: " << lockError << "\n";
    return 3;
  }
  // Answered only once the lock is held, and before the log file is opened, so a reminder run
  // opens no log here.
  if (options.remind) return ember::ShowDueReminder(dir.path, std::cout, std::cerr);
  std::string readOnlyReason;
  dir.writable = engine::CanWriteIn(dir.path, readOnlyReason);
  if (!dir.writable)
    std::cerr << "ember-grill: progress cannot be kept in " << dir.path.string() << " ("
              << readOnlyReason << "); this run plays from what is stored there and keeps "
              << "nothing\n";
  else
    engine::Debug::OpenLogFile((dir.path / "ember-grill.log").string());
  // Logged after the log file is opened, so that the line can reach it.
  engine::Debug::Log("Assets from " + engine::Resources::assetsDir().string());
  return std::nullopt;
}

std::optional<int> LoadBotProfile(const std::string& file, autoplay::BotOptions& out) {
  if (file.empty()) return std::nullopt;
  std::string error;
  if (!autoplay::LoadBotProfile(file, out, error)) return FailWith(error);
  return std::nullopt;
}

std::optional<int> LoadScript(const std::string& file, std::vector<autoplay::ScriptAction>& out) {
  if (file.empty()) return std::nullopt;
  std::string error;
  // Parsed into a separate value and moved over only on success, so a bad script leaves the
  // caller's actions as they were.
  auto parsed = autoplay::LoadInputScript(file, error);
  if (!parsed) return FailWith(error);
  out = std::move(*parsed);
  return std::nullopt;
}

void SetUpCrashReports(const DataDir& dir) {
  if (!dir.writable) return;  // a report could not be kept there
  engine::crash::SetReportDir(dir.path);
  if (auto report = engine::crash::TakePreviousCrash(dir.path)) {
    std::string line = "the last run crashed; its report is " + report->string();
    engine::Debug::Log(line);
    std::cerr << "ember-grill: " << line << "\n";
  }
  // Pruning comes last, so the previous crash is looked up before old reports are dropped.
  engine::crash::KeepNewestReports(dir.path, 5);
}

uint64_t ChooseSeed(const Options& options, const autoplay::ScriptHeader& script) {
  uint64_t seed = 0;
  // Tests whether a seed was given, not its value, so --seed 0 is honoured.
  if (options.seed) {
    seed = *options.seed;
  } else if (!script.seed.empty()) {
    seed = std::stoull(script.seed);  // checked when the script was read
  } else {
    std::random_device device;
    // random_device yields 32 bits a call, so two calls fill the seed. Widening before the shift
    // matters, since shifting a 32-bit value by 32 is undefined. Draws of 1 and 2 give
    // 0x100000002.
    seed = (uint64_t{device()} << 32) ^ device();
  }
  engine::Debug::Log(
      engine::Str("Random seed ", seed, " (replay this run with --seed ", seed, ")"));
  return seed;
}

autoplay::RecordingHeader DescribeStart(const Options& options, engine::World& world, uint64_t seed,
                                        bool advertsAuto) {
  autoplay::RecordingHeader header;
  header.game = EMBER_VERSION;
  header.seed = seed;
  header.advertsAuto = advertsAuto;
  // The tuning is what a previous run activated, and what this run fetches.
  std::string stored = ReadWhole(world.dataDir() / services::kRemoteConfigStoreFile);
  std::string source = options.remoteConfig;
  // A value without "://" is taken as a file path and replaced by the file's content; an address
  // stays as its own text, so the digest covers the address and not what it serves.
  if (!source.empty() && source.find("://") == std::string::npos) source = ReadWhole(source);
  // The NUL between the two parts keeps "ab" with "c" apart from "a" with "bc".
  header.tuning = stored.empty() && source.empty() ? "defaults" : Digest(stored + '\0' + source);
  std::string store;
  // The type number goes in beside the text, so an integer 1 and a string "1" digest differently.
  // The digest also depends on the order in which Entries() yields the rows.
  for (const auto& entry : engine::PlayerPrefs::Store().Entries())
    store +=
        entry.key + '\0' + std::to_string(static_cast<int>(entry.type)) + '\0' + entry.text + '\n';
  header.store = store.empty() ? "fresh" : Digest(store);
  return header;
}

void CheckReplayStart(const autoplay::ScriptHeader& recorded,
                      const autoplay::RecordingHeader& here) {
  std::string differences;
  auto compare = [&](const char* what, const std::string& then, const std::string& now) {
    // A field the recording does not carry is skipped instead of counted as a difference.
    if (then.empty() || then == now) return;
    differences +=
        engine::Str(differences.empty() ? "" : ", ", what, " ", then, " there and ", now, " here");
  };
  compare("game", recorded.game, here.game);
  // A --seed that overrides the recorded one shows up here: 7 recorded and 9 given reads "seed 7
  // there and 9 here".
  compare("seed", recorded.seed, std::to_string(here.seed));
  compare("tuning", recorded.tuning, here.tuning);
  compare("store", recorded.store, here.store);
  if (!differences.empty())
    std::cerr << "ember-grill: this replay starts from elsewhere than its recording ("
              << differences << "), so it may play differently; playing on\n";
}

void ApplyLanguage(const std::string& code) {
  if (code.empty()) return;
  namespace Util = ember::Emberhall::Util;
  Util::SystemLanguage chosen = Util::LanguageFromCode(code);
  if (chosen == Util::SystemLanguage::Unknown)
    std::cerr << "ember-grill: no language '" << code << "'; the texts stay in "
              << Util::LanguageName(Util::LocalizeSetting::Language()) << "\n";
  else
    Util::LocalizeSetting::SetLanguage(chosen);
  // Unknown is excluded so that a bad code prints one message, not two. A known language without
  // texts has still been set by now.
  if (chosen != Util::SystemLanguage::Unknown && !Util::LocalizeTable::Get().HasLanguage(chosen))
    std::cerr << "ember-grill: no texts in " << Util::LanguageName(chosen)
              << " yet; they show in English\n";
}

}  // namespace app
