#include "platform/services/desktop_remote_config.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/log.h"
#include "platform/services/http_get.h"

namespace services {
namespace {

using nlohmann::json;

constexpr const char* kStoreFileName = "remote_config.json";
constexpr int kDefaultThrottleSeconds = 60;

bool ReadFile(const std::filesystem::path& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream content;
  content << in.rdbuf();
  out = content.str();
  return true;
}

}  // namespace

DesktopRemoteConfig::DesktopRemoteConfig(DesktopRemoteConfigOptions options)
    : options_(std::move(options)) {
  LoadStoredValues();
}

DesktopRemoteConfig::~DesktopRemoteConfig() {
  if (worker_.joinable()) worker_.join();
}

std::filesystem::path DesktopRemoteConfig::storeFile() const {
  return options_.dataDir.empty() ? std::filesystem::path() : options_.dataDir / kStoreFileName;
}

void DesktopRemoteConfig::LoadStoredValues() {
  std::string text;
  if (options_.dataDir.empty() || !ReadFile(storeFile(), text)) return;
  std::optional<StoredValues> stored = ParseStoredValues(text);
  if (!stored) {
    engine::Debug::LogWarning(engine::Str("Remote config: ", storeFile().string(),
                                          " is unreadable; starting from the in-app defaults"));
    return;
  }
  active_ = std::move(stored->values);
  info_.fetchTimeMs = stored->fetchTimeMs;
}

void DesktopRemoteConfig::OnActivated() {
  if (options_.dataDir.empty()) return;
  json doc = {{"fetch_time_ms", info_.fetchTimeMs}, {"values", json(active_)}};
  std::filesystem::path file = storeFile();
  std::filesystem::path temp = file;
  temp += ".tmp";
  std::error_code ec;
  std::filesystem::create_directories(options_.dataDir, ec);
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << doc.dump(2) << "\n";
    if (!out) {
      engine::Debug::LogWarning(engine::Str("Remote config: cannot write ", temp.string()));
      return;
    }
  }
  std::filesystem::rename(temp, file, ec);  // whole file or the old one, never half
  if (ec)
    engine::Debug::LogWarning(
        engine::Str("Remote config: cannot keep ", file.string(), ": ", ec.message()));
}

void DesktopRemoteConfig::CheckDependencies(std::function<void(int status)> done) {
  int status = options_.dependencyStatus;
  Post([status, done = std::move(done)] {
    if (done) done(status);
  });
}

void DesktopRemoteConfig::FetchAsync(double cacheExpirySeconds,
                                     std::function<void(TaskOutcome)> done) {
  int64_t now = WallClockMs();
  if (fetching_) {
    // One request at a time; the later caller hears how the running one ends.
    info_.lastFetchStatus = LastFetchStatus::Pending;
    auto previous = std::move(fetchDone_);
    fetchDone_ = [previous, done](TaskOutcome outcome) {
      if (previous) previous(outcome);
      if (done) done(outcome);
    };
    return;
  }
  auto finishNow = [this, &done](TaskOutcome outcome) {
    Post([done, outcome] {
      if (done) done(outcome);
    });
  };
  if (info_.lastFetchFailureReason == FetchFailureReason::Throttled &&
      info_.lastFetchStatus == LastFetchStatus::Failure && now < info_.throttledEndTimeMs) {
    finishNow(TaskOutcome::Faulted);
    return;
  }
  if (cacheExpirySeconds > 0 && info_.lastFetchStatus == LastFetchStatus::Success &&
      now - info_.fetchTimeMs < static_cast<int64_t>(cacheExpirySeconds * 1000)) {
    finishNow(TaskOutcome::Completed);
    return;
  }
  if (options_.source.empty()) {
    engine::Debug::Log(
        "Remote config: no source configured; the in-app defaults and stored values stay");
    FetchFailed(FetchFailureReason::Error);
    finishNow(TaskOutcome::Faulted);
    return;
  }
  if (worker_.joinable()) worker_.join();
  fetching_ = true;
  fetchDone_ = std::move(done);
  info_.lastFetchStatus = LastFetchStatus::Pending;
  std::string source = options_.source;
  double timeout = options_.timeoutSeconds;
  worker_ = std::thread([this, source, timeout] {
    Download download;
    if (source.find("://") != std::string::npos) {
      if (!IsHttpUrl(source)) {
        download.error = "only http:// and https:// addresses or plain files are fetched";
      } else {
        HttpResult r = HttpGet(source, timeout);
        if (!r.ok) {
          download.error = r.error;
        } else if (r.status == 429) {
          download.throttled = true;
          download.retryAfterSeconds = r.retryAfterSeconds;
        } else if (r.status < 200 || r.status >= 300) {
          download.error = "HTTP status " + std::to_string(r.status);
        } else {
          download.ok = true;
          download.body = std::move(r.body);
        }
      }
    } else if (ReadFile(source, download.body)) {
      download.ok = true;
    } else {
      download.error = "cannot read the file";
    }
    std::lock_guard lock(mutex_);
    finished_ = std::move(download);
  });
}

void DesktopRemoteConfig::Poll(double realSeconds) {
  // Work queued earlier first: what the fetch's callback queues runs at the next Poll.
  BasicRemoteConfig::Poll(realSeconds);
  std::optional<Download> download;
  {
    std::lock_guard lock(mutex_);
    download.swap(finished_);
  }
  if (download) {
    if (worker_.joinable()) worker_.join();
    Finish(*download);
  }
}

void DesktopRemoteConfig::Finish(const Download& download) {
  fetching_ = false;
  int64_t now = WallClockMs();
  TaskOutcome outcome = TaskOutcome::Faulted;
  if (download.throttled) {
    int wait =
        download.retryAfterSeconds > 0 ? download.retryAfterSeconds : kDefaultThrottleSeconds;
    FetchFailed(FetchFailureReason::Throttled, now + int64_t{wait} * 1000);
  } else if (!download.ok) {
    engine::Debug::LogWarning(
        engine::Str("Remote config: fetch from ", options_.source, " failed: ", download.error));
    FetchFailed(FetchFailureReason::Error);
  } else {
    std::string error;
    auto values = ParseRemoteDocument(download.body, error);
    if (values && AcceptFetched(*values, error)) {
      FetchSucceeded(std::move(*values), now);
      outcome = TaskOutcome::Completed;
    } else {
      engine::Debug::LogWarning(
          engine::Str("Remote config: document from ", options_.source, " refused: ", error));
      FetchFailed(FetchFailureReason::Error);
    }
  }
  auto done = std::move(fetchDone_);
  fetchDone_ = nullptr;
  if (done) done(outcome);
}

}  // namespace services
