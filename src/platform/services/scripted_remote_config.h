// Remote configuration for tests: the dependency status, the served values and
// how each fetch ends are set by the test; every call is recorded.
#pragma once

#include <string>
#include <vector>

#include "platform/services/basic_remote_config.h"

namespace services {

class ScriptedRemoteConfig : public BasicRemoteConfig {
 public:
  // How the next fetches end.
  struct FetchScript {
    TaskOutcome outcome = TaskOutcome::Completed;
    LastFetchStatus status = LastFetchStatus::Success;
    FetchFailureReason reason = FetchFailureReason::Unknown;
    int64_t throttledEndTimeMs = 0;
  };

  int dependencyStatus = 0;
  RemoteValues served;  // what a successful fetch delivers
  FetchScript nextFetch;
  bool holdFetches = false;        // fetches stay open until ReleaseFetches
  bool holdActivation = false;     // activations stay open until ReleaseActivations
  std::vector<std::string> calls;  // "CheckDependencies", "SetDefaults", "Fetch", "Activate"

  void CheckDependencies(std::function<void(int status)> done) override;
  void SetDefaults(const std::map<std::string, DefaultValue>& defaults) override;
  void FetchAsync(double cacheExpirySeconds, std::function<void(TaskOutcome)> done) override;
  void ActivateAsync(std::function<void(bool changed)> done) override;

  void ReleaseFetches();      // ends the held fetches as nextFetch says (at the next Poll)
  void ReleaseActivations();  // ends the held activations (at the next Poll)
  size_t heldFetches() const { return heldFetches_.size(); }
  double lastCacheExpiry = -1;

 private:
  void EndFetch(std::function<void(TaskOutcome)> done);
  std::vector<std::function<void(TaskOutcome)>> heldFetches_;
  std::vector<std::function<void(bool)>> heldActivations_;
};

}  // namespace services
