// Log lines (info, warning, error) to stderr and a log file; tests can listen.
#pragma once

#include <cstddef>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error, Off };

// Concatenates any streamable values: Str("level ", 3, " done").
template <typename... Args>
std::string Str(const Args&... args) {
  std::ostringstream out;
  (out << ... << args);
  return out.str();
}

namespace Debug {
void Log(std::string_view message);         // info line
void LogWarning(std::string_view message);  // warning line
void LogError(std::string_view message);    // error line
void LogAt(LogLevel level, std::string_view message);

// Minimum level written to stderr and the file (listeners see every line).
void SetLevel(LogLevel level);
// Minimum level written to stderr only (after SetLevel, which sets both).
void SetConsoleLevel(LogLevel level);
LogLevel Level();  // the file's minimum level
// Parses "debug", "info", "warning", "error", "off"; false when unknown.
bool ParseLevel(std::string_view text, LogLevel& out);
// Starts writing lines to this file too (created with its folders); false if it
// cannot. The file is rotated: past `maxBytes` it moves to path.1 (and older ones
// along, `keepFiles` in all), so the log never grows without bound.
bool OpenLogFile(const std::string& path, size_t maxBytes = 2 << 20, size_t keepFiles = 3);
void CloseLogFile();
// Stops writing to stderr (tests keep their output quiet).
void SetConsoleEnabled(bool enabled);

using Listener = std::function<void(LogLevel, const std::string&)>;
int AddListener(Listener listener);  // returns an id for RemoveListener
void RemoveListener(int id);
}  // namespace Debug

// Collects every log line while it lives; for tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::vector<std::string>& lines() const { return lines_; }
  bool Contains(std::string_view fragment) const;
  int Count(std::string_view fragment) const;
  void Clear() { lines_.clear(); }

 private:
  int id_;
  std::vector<std::string> lines_;
};

}  // namespace engine
