/*
 * Takes analytics events in two ways: into vectors in memory, or as lines of JSON in a file of a
 * data directory. For the file, an event or user property passes the collection switch, gets the
 * time, the stored client id and a session number, and goes to Append, which rotates the file by
 * size and flushes each line. Rotation goes by a byte count held in memory, so code that writes or
 * replaces the file must keep that count in step.
 */
#include "platform/services/analytics.h"

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "platform/engine/durable_file.h"
#include "platform/engine/log.h"

namespace services {
namespace {

// Ordered: members go out in the order they are sent, as the catalogue lists
// an event's parameters (a plain object would sort them by name).
using json = nlohmann::ordered_json;

int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// An install's id: 32 hex digits, drawn once and kept beside the log.
std::string LoadOrCreateClientId(const std::filesystem::path& dir) {
  std::filesystem::path file = dir / "analytics_client_id";
  {
    std::ifstream in(file);
    std::string id;
    // Only the length is checked; a missing file or an id of another length leads to a new one.
    if (in >> id && id.size() == 32) return id;
  }
  std::random_device device;
  std::mt19937_64 gen((static_cast<uint64_t>(device()) << 32) ^ device() ^
                      static_cast<uint64_t>(NowMs()));
  std::ostringstream out;
  out << std::hex;
  for (int i = 0; i < 2; ++i) {
    // The width holds for one output only, so it is set for each half. Zero fill keeps a small
    // number at 16 digits, which makes the id the 32 that the read above expects.
    out.width(16);
    out.fill('0');
    out << gen();
  }
  std::string id = out.str();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  engine::WriteFileDurably(file, id + "\n");
  return id;
}

}  // namespace

void RecordingAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
  if (collectionEnabled) userProperties.emplace_back(name, value);
}

void RecordingAnalytics::LogEvent(const std::string& name,
                                  const std::vector<AnalyticsParameter>& parameters) {
  if (collectionEnabled) events.push_back({name, parameters});
}

DesktopAnalytics::DesktopAnalytics(std::filesystem::path dataDir)
    : DesktopAnalytics(std::move(dataDir), Rotation{}) {}

// clientId_ is declared after dir_, so dir_ is already set when the id is loaded; dataDir has been
// moved from by then.
DesktopAnalytics::DesktopAnalytics(std::filesystem::path dataDir, Rotation rotation)
    : dir_(std::move(dataDir)),
      file_(dir_ / "analytics.jsonl"),
      rotation_(rotation),
      clientId_(LoadOrCreateClientId(dir_)) {
  std::error_code ec;
  auto size = std::filesystem::file_size(file_, ec);
  // A file that does not exist yet gives an error here and counts as empty.
  bytes_ = ec ? 0 : static_cast<int64_t>(size);
}

// The number is the session's start in seconds. With a time-out of 1800, a gap of 1800000 ms
// continues the session and 1800001 starts another. User properties count as activity too.
int64_t DesktopAnalytics::Session(int64_t nowMs) {
  // A new session starts after the inactivity time-out, as the service counts them.
  if (session_ == 0 || nowMs - lastActivityMs_ > static_cast<int64_t>(sessionTimeoutSeconds * 1000))
    session_ = nowMs / 1000;
  lastActivityMs_ = nowMs;
  return session_;
}

void DesktopAnalytics::Rotate() {
  out_.close();
  std::error_code ec;
  auto numbered = [&](int n) { return dir_ / ("analytics." + std::to_string(n) + ".jsonl"); };
  std::filesystem::remove(numbered(rotation_.keepFiles), ec);
  // From the highest number down, so that no rename lands on a file still to be moved: with
  // keepFiles 3, .3 is removed, .2 becomes .3, .1 becomes .2 and the current file .1. Numbers that
  // do not exist yet only set ec, which is ignored.
  for (int n = rotation_.keepFiles - 1; n >= 1; --n)
    std::filesystem::rename(numbered(n), numbered(n + 1), ec);
  if (rotation_.keepFiles > 0)
    std::filesystem::rename(file_, numbered(1), ec);
  else
    std::filesystem::remove(file_, ec);
  bytes_ = 0;
}

void DesktopAnalytics::Append(const std::string& line) {
  // The 1 is the newline. With maxBytes 100 and 90 written, a line of 9 still fits and one of 10
  // rotates first. An empty file takes a line of any size.
  if (bytes_ > 0 && bytes_ + static_cast<int64_t>(line.size()) + 1 > rotation_.maxBytes) Rotate();
  if (!out_.is_open()) {
    out_.clear();
    out_.open(file_, std::ios::app | std::ios::binary);
  }
  out_ << line << '\n';
  out_.flush();  // a killed game loses no event it has reported
  if (!out_) {
    if (!writeFailed_)
      engine::Debug::LogWarning(engine::Str("Analytics: cannot write ", file_.string(),
                                            "; events are not kept until it can be written"));
    writeFailed_ = true;
    // Closed so that the next call opens the file again, which is how writing recovers; the failed
    // line is not counted in bytes_.
    out_.close();
    return;
  }
  if (writeFailed_)
    engine::Debug::Log(engine::Str("Analytics: writing ", file_.string(), " again"));
  writeFailed_ = false;
  bytes_ += static_cast<int64_t>(line.size()) + 1;
}

void DesktopAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
  if (!collectionEnabled) return;
  int64_t now = NowMs();
  json line = {{"time", now},
               {"client_id", clientId_},
               {"session", Session(now)},
               {"user_property", name},
               {"value", value}};
  Append(line.dump());
}

void DesktopAnalytics::LogEvent(const std::string& name,
                                const std::vector<AnalyticsParameter>& parameters) {
  if (!collectionEnabled) return;
  int64_t now = NowMs();
  json params = json::object();
  // Visiting keeps each value's own type, so numbers go out as JSON numbers. A repeated name keeps
  // its first place and takes the last value.
  for (const auto& p : parameters) std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
  json line = {{"time", now},
               {"client_id", clientId_},
               {"session", Session(now)},
               {"event", name},
               {"params", params}};
  Append(line.dump());
}

}  // namespace services
