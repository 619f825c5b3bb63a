// Remote configuration on the desktop: fetches a JSON document from an
// http(s) address or a plain file on a worker thread, hands the result to the
// main thread at Poll, and keeps the activated values in the data directory so
// that they are active at the next start. A fetch ends by its deadline at the
// latest: a worker that has not answered by then is abandoned (never joined),
// and so is one still running when the service goes at quit.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/services/basic_remote_config.h"

namespace services {

// The largest remote-configuration document (or answer) taken, fetched or
// handed over as a file (--check-remote-config too).
inline constexpr size_t kMaxDocumentBytes = 1 << 20;

// The file in the data directory that keeps the activated values.
inline constexpr const char* kRemoteConfigStoreFile = "remote_config.json";

struct DesktopRemoteConfigOptions {
  std::string source;             // http(s) address or file; empty: nothing to fetch
  std::filesystem::path dataDir;  // where the activated values are kept; empty: not kept
  double deadlineSeconds = 4;     // for the whole fetch, answer included
  size_t maxDocumentBytes = kMaxDocumentBytes;  // a larger document (or answer) is refused
  int dependencyStatus = 0;                     // what the dependency check answers
};

class DesktopRemoteConfig : public BasicRemoteConfig {
 public:
  explicit DesktopRemoteConfig(DesktopRemoteConfigOptions options);
  ~DesktopRemoteConfig() override;

  void CheckDependencies(std::function<void(int status)> done) override;
  void FetchAsync(double cacheExpirySeconds, std::function<void(TaskOutcome)> done) override;
  void Poll(double realSeconds) override;
  bool HasPendingWork() const override;

  // The file the activated values live in.
  std::filesystem::path storeFile() const;

 protected:
  void OnActivated() override;

 private:
  struct Download {
    bool ok = false;
    bool throttled = false;
    int retryAfterSeconds = 0;
    std::string body;
    std::string error;
  };
  struct Job;  // what the main thread and one worker share
  void LoadStoredValues();
  void Finish(const Download& download);
  std::chrono::steady_clock::time_point GiveUpAt() const;

  DesktopRemoteConfigOptions options_;
  std::shared_ptr<Job> job_;  // the running fetch, or none
  std::chrono::steady_clock::time_point jobStarted_{};
  std::function<void(TaskOutcome)> fetchDone_;
};

}  // namespace services
