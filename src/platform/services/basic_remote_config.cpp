/*
 * Resolves a key to the activated remote value or else the in-app default, and keeps the state of
 * fetches for subclasses. Values that pass AcceptFetched go through FetchSucceeded into fetched_,
 * and wait there until a posted activation copies them to active_ during Poll. Nothing here locks,
 * so calls belong on the thread that polls.
 */
#include "platform/services/basic_remote_config.h"

#include <chrono>

#include "platform/engine/log.h"

namespace services {

int64_t WallClockMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void BasicRemoteConfig::SetDefaults(const std::map<std::string, DefaultValue>& defaults) {
  defaults_ = defaults;
  defaultTexts_.clear();
  for (const auto& [key, value] : defaults_) defaultTexts_[key] = DefaultText(value);
  RebuildRules();
}

void BasicRemoteConfig::SetValueBounds(const ValueBounds& bounds) {
  bounds_ = bounds;
  RebuildRules();
}

// Runs after either input changes, so defaults and bounds may be set in any order; values already
// active are checked again each time.
void BasicRemoteConfig::RebuildRules() {
  rules_ = MakeValueRules(defaults_, bounds_);
  RefuseKeptValues();
}

void BasicRemoteConfig::RefuseKeptValues() {
  for (const RefusedValue& r : CheckValues(active_, rules_)) {
    engine::Debug::LogWarning(
        engine::Str("Remote config: kept ", r.Describe(), "; refused, the default stands"));
    active_.erase(r.key);
  }
}

bool BasicRemoteConfig::AcceptFetched(RemoteValues& values, std::string& error) const {
  std::vector<RefusedValue> refused = CheckValues(values, rules_);
  // Look for a wrong form before erasing anything, so that a refused document leaves `values`
  // whole and logs no warnings here.
  for (const RefusedValue& r : refused) {
    if (!r.wrongForm) continue;
    error = r.Describe();
    return false;
  }
  for (const RefusedValue& r : refused) {
    engine::Debug::LogWarning(
        engine::Str("Remote config: ", r.Describe(), "; refused, the default stands"));
    values.erase(r.key);
  }
  return true;
}

ConfigValue BasicRemoteConfig::GetValue(const std::string& key) const {
  if (auto it = active_.find(key); it != active_.end()) return {it->second, ValueSource::Remote};
  if (auto it = defaultTexts_.find(key); it != defaultTexts_.end())
    return {it->second, ValueSource::Default};
  return {};
}

void BasicRemoteConfig::ActivateAsync(std::function<void(bool changed)> done) {
  Post([this, done = std::move(done)] {
    bool changed = false;
    if (hasFetched_) {
      // Compare before the copy, or `changed` would always be false. With no fetch waiting, `done`
      // gets false and OnActivated is not called.
      changed = fetched_ != active_;
      active_ = fetched_;
      hasFetched_ = false;
      OnActivated();
    }
    if (done) done(changed);
  });
}

void BasicRemoteConfig::Poll(double realSeconds) {
  now_ = realSeconds;
  // Callbacks may post more; those run at the next Poll, as a next frame would.
  std::deque<std::function<void()>> ready;
  ready.swap(posted_);
  for (auto& fn : ready) fn();
}

void BasicRemoteConfig::FetchSucceeded(RemoteValues values, int64_t nowMs) {
  fetched_ = std::move(values);
  hasFetched_ = true;
  info_.lastFetchStatus = LastFetchStatus::Success;
  info_.lastFetchFailureReason = FetchFailureReason::Unknown;
  info_.fetchTimeMs = nowMs;
}

void BasicRemoteConfig::FetchFailed(FetchFailureReason reason, int64_t throttledEndMs) {
  info_.lastFetchStatus = LastFetchStatus::Failure;
  info_.lastFetchFailureReason = reason;
  // Other failures leave the earlier throttle end as it was.
  if (reason == FetchFailureReason::Throttled) info_.throttledEndTimeMs = throttledEndMs;
}

}  // namespace services
