#include "app/startup.h"

#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#include "autoplay/bot_profile.h"
#include "platform/engine/engine.h"
#include "services/localize/localize.h"
#include "services/localize/localize_table.h"
#include "services/reminder.h"

namespace app {
namespace {

std::filesystem::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "ember-grill";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local/share/ember-grill";
  return std::filesystem::current_path() / "ember-grill-data";
}

}  // namespace

void SetUpLogging(const Options& options) {
  if (!options.logLevel.empty()) {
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
  std::filesystem::create_directories(dir.path, ec);
  if (ec) return FailWith(engine::Str("cannot create data directory ", dir.path, ": ", ec.message()));
  // One game per data directory: a second one would overwrite the first one's progress.
  std::string lockError;
  if (!dir.lock.Acquire(dir.path, lockError)) {
    if (options.remind) {
      std::cout << "ember-grill is running and shows the reminder itself\n";
      return 0;
    }
    std::cerr << "ember-grill: " << lockError << "\n";
    return 3;
  }
  if (options.remind) return ember::ShowDueReminder(dir.path, std::cout, std::cerr);
  std::string readOnlyReason;
  dir.writable = engine::CanWriteIn(dir.path, readOnlyReason);
  if (!dir.writable)
    std::cerr << "ember-grill: progress cannot be kept in " << dir.path.string() << " ("
              << readOnlyReason << "); this run plays from what is stored there and keeps "
              << "nothing\n";
  else
    engine::Debug::OpenLogFile((dir.path / "ember-grill.log").string());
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
  std::ifstream in(file, std::ios::binary);
  if (!in) return FailWith("cannot read script " + file);
  std::ostringstream text;
  text << in.rdbuf();
  autoplay::ScriptError scriptError;
  auto parsed = autoplay::ParseInputScript(text.str(), scriptError);
  if (!parsed) return FailWith(file + ": " + scriptError.Describe());
  out = std::move(*parsed);
  return std::nullopt;
}

uint64_t ChooseSeed(const Options& options) {
  uint64_t seed = 0;
  if (options.seed) {
    seed = *options.seed;
  } else {
    std::random_device device;
    seed = (uint64_t{device()} << 32) ^ device();
  }
  engine::Debug::Log(
      engine::Str("Random seed ", seed, " (replay this run with --seed ", seed, ")"));
  return seed;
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
  if (chosen != Util::SystemLanguage::Unknown && !Util::LocalizeTable::Get().HasLanguage(chosen))
    std::cerr << "ember-grill: no texts in " << Util::LanguageName(chosen)
              << " yet; they show in English\n";
}

}  // namespace app
