// The analytics service: events with typed parameters, user properties, a
// collection switch and the inactivity time-out that ends a session.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace services {

struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, int64_t, double> value;
};

struct AnalyticsEvent {
  std::string name;
  std::vector<AnalyticsParameter> parameters;
};

class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void SetCollectionEnabled(bool enabled) = 0;
  virtual void SetSessionTimeout(double seconds) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
  virtual void LogEvent(const std::string& name,
                        const std::vector<AnalyticsParameter>& parameters) = 0;
  void LogEvent(const std::string& name) { LogEvent(name, {}); }
};

// Keeps everything in memory; tests read it back.
class RecordingAnalytics : public Analytics {
 public:
  void SetCollectionEnabled(bool enabled) override { collectionEnabled = enabled; }
  void SetSessionTimeout(double seconds) override { sessionTimeoutSeconds = seconds; }
  void SetUserProperty(const std::string& name, const std::string& value) override;
  void LogEvent(const std::string& name,
                const std::vector<AnalyticsParameter>& parameters) override;
  using Analytics::LogEvent;

  bool collectionEnabled = true;
  double sessionTimeoutSeconds = 1800;
  std::vector<AnalyticsEvent> events;                               // while collection was on
  std::vector<std::pair<std::string, std::string>> userProperties;  // in order set
};

// Sends nowhere and keeps nothing: a data directory that cannot be written.
class DiscardingAnalytics : public Analytics {
 public:
  void SetCollectionEnabled(bool) override {}
  void SetSessionTimeout(double) override {}
  void SetUserProperty(const std::string&, const std::string&) override {}
  void LogEvent(const std::string&, const std::vector<AnalyticsParameter>&) override {}
  using Analytics::LogEvent;
};

// Appends one JSON object per line to analytics.jsonl in the data directory:
// {"time": ms, "client_id": ..., "session": n, "event": name, "params": {...}}
// or {"time": ..., "client_id": ..., "user_property": name, "value": text}.
// Nothing is kept in memory: a long session stays the size it started. When
// the file passes `maxBytes` it becomes analytics.1.jsonl (the older ones move
// up to analytics.2.jsonl ...), and the oldest beyond `keepFiles` goes.
class DesktopAnalytics : public Analytics {
 public:
  struct Rotation {
    int64_t maxBytes = 4 * 1024 * 1024;
    int keepFiles = 3;  // rotated files kept beside the current one
  };
  explicit DesktopAnalytics(std::filesystem::path dataDir);
  DesktopAnalytics(std::filesystem::path dataDir, Rotation rotation);
  void SetCollectionEnabled(bool enabled) override { collectionEnabled = enabled; }
  void SetSessionTimeout(double seconds) override { sessionTimeoutSeconds = seconds; }
  void SetUserProperty(const std::string& name, const std::string& value) override;
  void LogEvent(const std::string& name,
                const std::vector<AnalyticsParameter>& parameters) override;
  using Analytics::LogEvent;

  const std::filesystem::path& file() const { return file_; }
  const std::string& clientId() const { return clientId_; }
  bool collectionEnabled = true;
  double sessionTimeoutSeconds = 1800;

 private:
  void Append(const std::string& line);
  void Rotate();
  int64_t Session(int64_t nowMs);
  std::filesystem::path dir_;
  std::filesystem::path file_;
  Rotation rotation_;
  std::ofstream out_;
  int64_t bytes_ = 0;         // size of the current file
  bool writeFailed_ = false;  // warned once; the next success says so
  std::string clientId_;
  int64_t session_ = 0;
  int64_t lastActivityMs_ = 0;
};

}  // namespace services
