#include "platform/services/desktop_remote_config.h"

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <thread>

#include "platform/engine/durable_file.h"
#include "platform/engine/log.h"
#include "platform/engine/read_file.h"
#include "platform/services/http_get.h"

namespace services {
namespace {

using nlohmann::json;

constexpr int kDefaultThrottleSeconds = 60;
// The main thread waits this much past the deadline for a worker stuck where
// no deadline reaches (a name lookup) before it gives the fetch up.
constexpr auto kGiveUpGrace = std::chrono::milliseconds(500);
// How long quitting waits for a running worker to notice it is abandoned.
constexpr auto kQuitWait = std::chrono::milliseconds(200);

std::string Megabytes(size_t bytes) {
  return engine::Str(static_cast<double>(bytes) / (1 << 20), " MB");
}

// Reads at most `cap` bytes; a larger file is refused unread.
bool ReadFile(const std::filesystem::path& file, size_t cap, std::string& out, std::string& error) {
  switch (engine::ReadFileAtMost(file, cap, out)) {
    case engine::ReadFileResult::Ok:
      return true;
    case engine::ReadFileResult::Unreadable:
      error = "cannot read the file";
      break;
    case engine::ReadFileResult::TooLarge:
      error = "the document is over " + Megabytes(cap);
      break;
  }
  return false;
}

// One line for each part of a document the game reads past.
void LogProblems(const RemoteTemplate& t, std::string_view which) {
  for (const std::string& line : t.Problems())
    engine::Debug::LogWarning(engine::Str("Remote config: ", which, " document: ", line));
}

}  // namespace

struct DesktopRemoteConfig::Job {
  std::atomic<bool> cancel{false};
  std::mutex mutex;
  std::condition_variable ended;
  std::optional<Download> result;  // guarded by mutex
};

DesktopRemoteConfig::DesktopRemoteConfig(DesktopRemoteConfigOptions options)
    : options_(std::move(options)) {
  LoadStoredValues();
}

DesktopRemoteConfig::~DesktopRemoteConfig() {
  if (!job_) return;
  // Quitting never waits for a server: the worker is told to stop, given a
  // moment to do so, and otherwise left to end on its own (it owns its job).
  job_->cancel = true;
  std::unique_lock lock(job_->mutex);
  job_->ended.wait_for(lock, kQuitWait, [&] { return job_->result.has_value(); });
}

std::filesystem::path DesktopRemoteConfig::storeFile() const {
  return options_.dataDir.empty() ? std::filesystem::path()
                                  : options_.dataDir / kRemoteConfigStoreFile;
}

void DesktopRemoteConfig::LoadStoredValues() {
  std::string text, error;
  std::error_code ec;
  if (options_.dataDir.empty() || !std::filesystem::exists(storeFile(), ec)) return;
  // The kept values came from a document within the cap; re-written with
  // indentation they may be somewhat larger, never this much.
  size_t cap = options_.maxDocumentBytes * 2;
  if (!ReadFile(storeFile(), cap, text, error)) {
    engine::Debug::LogWarning(engine::Str("Remote config: ", storeFile().string(), ": ", error,
                                          "; starting from the in-app defaults"));
    return;
  }
  std::optional<StoredValues> stored = ParseStoredValues(text);
  if (!stored) {
    engine::Debug::LogWarning(engine::Str("Remote config: ", storeFile().string(),
                                          " is unreadable; starting from the in-app defaults"));
    return;
  }
  info_.fetchTimeMs = stored->fetchTimeMs;
  if (!stored->remoteTemplate) {
    SetActiveTemplate(TemplateFromValues(std::move(stored->values)));
    return;
  }
  LogProblems(*stored->remoteTemplate, "kept");
  SetActiveTemplate(std::move(*stored->remoteTemplate));
}

void DesktopRemoteConfig::OnActivated() {
  if (options_.dataDir.empty()) return;
  json doc = {{"fetch_time_ms", info_.fetchTimeMs},
              {"values", json(active_)},
              {"template", json::parse(TemplateText(activeTemplate_))}};
  std::error_code ec;
  std::filesystem::create_directories(options_.dataDir, ec);
  std::string error;  // the whole file or the old one, never half
  if (!engine::WriteFileDurably(storeFile(), doc.dump(2) + "\n", error))
    engine::Debug::LogWarning(engine::Str("Remote config: cannot keep the values: ", error));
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
  if (job_) {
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
    // Nothing to fetch from is not an error: the fetch is called off, and the
    // in-app defaults and the values kept from earlier runs stay.
    engine::Debug::Log(
        "Remote config: no source configured; the in-app defaults and stored values stay");
    finishNow(TaskOutcome::Canceled);
    return;
  }
  fetchDone_ = std::move(done);
  info_.lastFetchStatus = LastFetchStatus::Pending;
  job_ = std::make_shared<Job>();
  jobStarted_ = std::chrono::steady_clock::now();
  std::string source = options_.source;
  HttpLimits limits;
  limits.deadlineSeconds = options_.deadlineSeconds;
  limits.maxBodyBytes = options_.maxDocumentBytes;
  limits.maxHeaderBytes = options_.maxDocumentBytes;
  // The worker owns its job: it may outlive this service when abandoned.
  std::thread([job = job_, source, limits]() mutable {
    limits.cancel = &job->cancel;
    Download download;
    if (source.find("://") != std::string::npos) {
      if (!IsHttpUrl(source)) {
        download.error = "only http:// and https:// addresses or plain files are fetched";
      } else {
        HttpResult r = HttpGet(source, limits);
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
    } else {
      download.ok = ReadFile(source, limits.maxBodyBytes, download.body, download.error);
    }
    std::lock_guard lock(job->mutex);
    job->result = std::move(download);
    job->ended.notify_all();
  }).detach();
}

std::chrono::steady_clock::time_point DesktopRemoteConfig::GiveUpAt() const {
  auto deadline = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(options_.deadlineSeconds));
  return jobStarted_ + deadline + kGiveUpGrace;
}

bool DesktopRemoteConfig::HasPendingWork() const {
  if (!job_) return false;
  {
    std::lock_guard lock(job_->mutex);
    if (job_->result) return false;  // the next Poll delivers it
  }
  return std::chrono::steady_clock::now() < GiveUpAt();
}

void DesktopRemoteConfig::Poll(double realSeconds) {
  // Work queued earlier first: what the fetch's callback queues runs at the next Poll.
  BasicRemoteConfig::Poll(realSeconds);
  if (!job_) return;
  std::optional<Download> download;
  {
    std::lock_guard lock(job_->mutex);
    download.swap(job_->result);
  }
  if (!download && std::chrono::steady_clock::now() >= GiveUpAt()) {
    job_->cancel = true;  // abandoned: whatever it still finds is dropped
    download = Download{};
    download->error = engine::Str("no answer within ", options_.deadlineSeconds, " s");
  }
  if (!download) return;
  job_.reset();
  Finish(*download);
}

void DesktopRemoteConfig::Finish(const Download& download) {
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
    auto fetched = ParseRemoteTemplate(download.body, error);
    if (fetched && AcceptFetched(*fetched, error)) {
      LogProblems(*fetched, "fetched");
      FetchSucceeded(std::move(*fetched), now);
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
