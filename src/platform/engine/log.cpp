/*
 * Sends each line to stderr, to an optional rotating file and to registered listeners, all through
 * LogAt. One shared state holds the loggers, levels and listeners, and its mutex is held while the
 * two loggers write. Stderr and the file each have their own minimum level, so after
 * SetLevel(Info) and SetConsoleLevel(Error) a warning reaches only the file. Listeners get every
 * line regardless of level, which is what LogCapture builds on.
 */
#include "platform/engine/log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::shared_ptr<spdlog::logger> console;
  std::shared_ptr<spdlog::logger> file;
  LogLevel level = LogLevel::Info;         // the file's
  LogLevel consoleLevel = LogLevel::Info;  // stderr's
  bool consoleEnabled = true;
  std::map<int, Debug::Listener> listeners;
  int nextId = 1;
};

// Built on first use, so a line logged during another file's static initialization still finds it
// ready.
LogState& State() {
  static LogState state;
  return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return spdlog::level::debug;
    case LogLevel::Info:
      return spdlog::level::info;
    case LogLevel::Warning:
      return spdlog::level::warn;
    case LogLevel::Error:
      return spdlog::level::err;
    case LogLevel::Off:
      return spdlog::level::off;
  }
  return spdlog::level::info;
}

}  // namespace

namespace Debug {

void LogAt(LogLevel level, std::string_view message) {
  LogState& s = State();
  std::map<int, Listener> listeners;
  {
    std::lock_guard lock(s.mutex);
    if (level != LogLevel::Off) {
      if (s.consoleEnabled && level >= s.consoleLevel) {
        if (!s.console) {
          s.console = spdlog::stderr_color_mt("ember-console");
          s.console->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
          // Lets everything through, so consoleLevel alone decides; spdlog's default level would
          // drop debug lines.
          s.console->set_level(spdlog::level::trace);
        }
        // The message is an argument, not the format string, so braces in it print as they are.
        s.console->log(ToSpd(level), "{}", message);
      }
      if (s.file && level >= s.level) s.file->log(ToSpd(level), "{}", message);
    }
    // Copied under the lock but called after its release, so a listener may itself log or add and
    // remove listeners; the mutex isn't recursive.
    listeners = s.listeners;
  }
  std::string line(message);
  for (auto& [id, fn] : listeners) fn(level, line);
}

void Log(std::string_view message) {
  LogAt(LogLevel::Info, message);
}
void LogWarning(std::string_view message) {
  LogAt(LogLevel::Warning, message);
}
void LogError(std::string_view message) {
  LogAt(LogLevel::Error, message);
}

void SetLevel(LogLevel level) {
  std::lock_guard lock(State().mutex);
  State().level = level;
  State().consoleLevel = level;
}

void SetConsoleLevel(LogLevel level) {
  std::lock_guard lock(State().mutex);
  State().consoleLevel = level;
}

LogLevel Level() {
  return State().level;
}

bool ParseLevel(std::string_view text, LogLevel& out) {
  static const std::map<std::string_view, LogLevel> names = {
      {"debug", LogLevel::Debug},  {"info", LogLevel::Info},   {"warning", LogLevel::Warning},
      {"warn", LogLevel::Warning}, {"error", LogLevel::Error}, {"off", LogLevel::Off}};
  auto it = names.find(text);
  if (it == names.end()) return false;
  out = it->second;
  return true;
}

bool OpenLogFile(const std::string& path, size_t maxBytes, size_t keepFiles) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  try {
    std::error_code ec;
    // An error is ignored here: a bare file name has no folder to create, and a folder that is
    // really missing makes the open below fail.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // spdlog throws when a name is registered twice, so the previous logger is dropped first. If
    // the new file can't be opened, the old one isn't resumed.
    spdlog::drop("ember-file");
    s.file = spdlog::rotating_logger_mt("ember-file", path, maxBytes, keepFiles);
    s.file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
    s.file->set_level(spdlog::level::trace);
    s.file->flush_on(spdlog::level::info);
    // A full disk refuses every line; one note on the console says so, not a
    // note per line.
    s.file->set_error_handler([path](const std::string& message) {
      // Static, so the note appears once per process, even across several log files. It bypasses
      // LogAt, which holds the mutex while this handler runs.
      static std::atomic<bool> said{false};
      if (!said.exchange(true))
        std::fprintf(stderr,
                     "Log file %s cannot be written (%s); its lines are lost until it can be\n",
                     path.c_str(), message.c_str());
    });
    return true;
  } catch (const std::exception&) {
    s.file.reset();
    return false;
  }
}

void CloseLogFile() {
  std::lock_guard lock(State().mutex);
  if (State().file) State().file->flush();
  State().file.reset();
  // The spdlog registry keeps its own reference, which would hold the file open after the reset.
  spdlog::drop("ember-file");
}

void SetConsoleEnabled(bool enabled) {
  std::lock_guard lock(State().mutex);
  State().consoleEnabled = enabled;
}

int AddListener(Listener listener) {
  std::lock_guard lock(State().mutex);
  int id = State().nextId++;
  State().listeners[id] = std::move(listener);
  return id;
}

void RemoveListener(int id) {
  std::lock_guard lock(State().mutex);
  State().listeners.erase(id);
}

}  // namespace Debug

LogCapture::LogCapture() {
  id_ = Debug::AddListener([this](LogLevel, const std::string& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() {
  Debug::RemoveListener(id_);
}

bool LogCapture::Contains(std::string_view fragment) const {
  return Count(fragment) > 0;
}

// Counts matching lines, not occurrences: a fragment found twice in one line adds one.
int LogCapture::Count(std::string_view fragment) const {
  int n = 0;
  for (const auto& line : lines_)
    if (line.find(fragment) != std::string::npos) ++n;
  return n;
}

}  // namespace engine
