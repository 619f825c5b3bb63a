// Remote configuration on the desktop: fetches a JSON document from an
// http(s) address or a plain file on a worker thread, hands the result to the
// main thread at Poll, and keeps the activated values in the data directory so
// that they are active at the next start.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/services/basic_remote_config.h"

namespace services {

struct DesktopRemoteConfigOptions {
  std::string source;             // http(s) address or file; empty: nothing to fetch
  std::filesystem::path dataDir;  // where the activated values are kept; empty: not kept
  double timeoutSeconds = 10;     // per request
  int dependencyStatus = 0;       // what the dependency check answers
};

class DesktopRemoteConfig : public BasicRemoteConfig {
 public:
  explicit DesktopRemoteConfig(DesktopRemoteConfigOptions options);
  ~DesktopRemoteConfig() override;

  void CheckDependencies(std::function<void(int status)> done) override;
  void FetchAsync(double cacheExpirySeconds, std::function<void(TaskOutcome)> done) override;
  void Poll(double realSeconds) override;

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
  void LoadStoredValues();
  void Finish(const Download& download);

  DesktopRemoteConfigOptions options_;
  std::thread worker_;
  std::mutex mutex_;
  std::optional<Download> finished_;  // guarded by mutex_
  bool fetching_ = false;
  std::function<void(TaskOutcome)> fetchDone_;
};

}  // namespace services
