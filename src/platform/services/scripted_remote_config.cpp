/*
 * Answers remote-configuration calls the way a test has set them up, recording each call's name
 * first. Fetch results go through Post, and held fetches or activations wait in lists until their
 * release method sends them on.
 */
#include "platform/services/scripted_remote_config.h"

namespace services {

void ScriptedRemoteConfig::CheckDependencies(std::function<void(int status)> done) {
  calls.push_back("CheckDependencies");
  // Copied now, so changing dependencyStatus later does not alter an answer already posted.
  int status = dependencyStatus;
  Post([status, done = std::move(done)] {
    if (done) done(status);
  });
}

void ScriptedRemoteConfig::SetDefaults(const std::map<std::string, DefaultValue>& defaults) {
  calls.push_back("SetDefaults");
  BasicRemoteConfig::SetDefaults(defaults);
}

void ScriptedRemoteConfig::FetchAsync(double cacheExpirySeconds,
                                      std::function<void(TaskOutcome)> done) {
  calls.push_back("Fetch");
  lastCacheExpiry = cacheExpirySeconds;
  info_.lastFetchStatus = LastFetchStatus::Pending;
  if (holdFetches) {
    heldFetches_.push_back(std::move(done));
    return;
  }
  EndFetch(std::move(done));
}

void ScriptedRemoteConfig::EndFetch(std::function<void(TaskOutcome)> done) {
  Post([this, done = std::move(done)] {
    // Read when the posted work runs, so a test can still change nextFetch and `served` after the
    // call.
    FetchScript script = nextFetch;
    if (script.status == LastFetchStatus::Success) {
      FetchSucceeded(TemplateFromValues(served), WallClockMs());
    } else if (script.status == LastFetchStatus::Failure) {
      FetchFailed(script.reason, script.throttledEndTimeMs);
    } else {
      // Any other status is only copied; no values are delivered. The outcome handed to `done` is
      // scripted separately.
      info_.lastFetchStatus = script.status;
    }
    if (done) done(script.outcome);
  });
}

void ScriptedRemoteConfig::ReleaseFetches() {
  auto held = std::move(heldFetches_);
  heldFetches_.clear();
  for (auto& done : held) EndFetch(std::move(done));
}

void ScriptedRemoteConfig::ActivateAsync(std::function<void(bool changed)> done) {
  calls.push_back("Activate");
  if (holdActivation) {
    heldActivations_.push_back(std::move(done));
    return;
  }
  BasicRemoteConfig::ActivateAsync(std::move(done));
}

void ScriptedRemoteConfig::ReleaseActivations() {
  auto held = std::move(heldActivations_);
  heldActivations_.clear();
  // Calling the base directly avoids a second "Activate" record and being held again.
  for (auto& done : held) BasicRemoteConfig::ActivateAsync(std::move(done));
}

}  // namespace services
