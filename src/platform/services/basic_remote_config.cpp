/*
 * Keeps configuration values between a fetch and the code that reads them. AcceptFetched checks a
 * template against rules made from the defaults and bounds, FetchSucceeded stores it, and an
 * activation posted by ActivateAsync makes it the active one. Resolve flattens the active template
 * for the current targeting into maps by key, which GetValue reads before the default texts. Those
 * maps are derived, so a change to the template or the targeting must be followed by Resolve.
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
  // The new set replaces the old one, so texts of keys it no longer has must not linger.
  defaultTexts_.clear();
  for (const auto& [key, value] : defaults_) defaultTexts_[key] = DefaultText(value);
  RebuildRules();
}

void BasicRemoteConfig::SetValueBounds(const ValueBounds& bounds) {
  bounds_ = bounds;
  RebuildRules();
}

void BasicRemoteConfig::RebuildRules() {
  rules_ = MakeValueRules(defaults_, bounds_);
  // Values accepted under the old rules may break the new ones, so the active template is checked
  // again; this also resolves it.
  RefuseKeptValues();
}

void BasicRemoteConfig::RefuseKeptValues() {
  auto refuse = [this](ValueLayer& layer) {
    for (const RefusedValue& r : CheckValues(layer.values, rules_)) {
      engine::Debug::LogWarning(
          engine::Str("Remote config: kept ", r.Describe(), "; refused, the default stands"));
      layer.values.erase(r.key);
    }
  };
  refuse(activeTemplate_.defaults);
  for (auto& [name, layer] : activeTemplate_.conditional) refuse(layer);
  Resolve();
}

void BasicRemoteConfig::SetActiveTemplate(RemoteTemplate t) {
  activeTemplate_ = std::move(t);
  Resolve();
}

void BasicRemoteConfig::SetTargeting(const TargetingContext& context) {
  targeting_ = context;
  Resolve();
}

void BasicRemoteConfig::Resolve() {
  active_.clear();
  activeConditions_.clear();
  for (auto& [key, value] : ResolveTemplate(activeTemplate_, targeting_)) {
    // A condition may give the in-app default too: it is still this cohort's value.
    if (!value.condition.empty()) activeConditions_[key] = std::move(value.condition);
    if (value.text) active_[key] = std::move(*value.text);  // else the in-app default answers
  }
}

// The truths run parallel to the template's conditions, so an index names its condition. Any
// result other than True leaves the condition out.
std::vector<std::string> BasicRemoteConfig::TrueConditions() const {
  std::vector<std::string> names;
  std::vector<Truth> truths = EvaluateConditions(activeTemplate_, targeting_);
  for (size_t i = 0; i < truths.size(); ++i)
    if (truths[i] == Truth::True) names.push_back(activeTemplate_.conditions[i].name);
  return names;
}

bool BasicRemoteConfig::AcceptFetched(RemoteValues& values, std::string& error) const {
  std::vector<RefusedValue> refused = CheckValues(values, rules_);
  // One value of the wrong form rejects the whole set, and this pass looks for it before anything
  // is erased. Other refusals cost only their own key.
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

// Layers are checked in turn, so when a later one fails, earlier ones may already have lost
// refused values; a template that got false here is not fit to store.
bool BasicRemoteConfig::AcceptFetched(RemoteTemplate& fetched, std::string& error) const {
  if (!AcceptFetched(fetched.defaults.values, error)) return false;
  for (auto& [name, layer] : fetched.conditional) {
    if (AcceptFetched(layer.values, error)) continue;
    error += " (the value for condition \"" + name + "\")";
    return false;
  }
  return true;
}

// The condition's name goes along with a default too, since a condition may choose the in-app
// default. A key known nowhere gives an empty ConfigValue.
ConfigValue BasicRemoteConfig::GetValue(const std::string& key) const {
  auto condition = activeConditions_.find(key);
  std::string given = condition == activeConditions_.end() ? std::string() : condition->second;
  if (auto it = active_.find(key); it != active_.end())
    return {it->second, ValueSource::Remote, std::move(given)};
  if (auto it = defaultTexts_.find(key); it != defaultTexts_.end())
    return {it->second, ValueSource::Default, std::move(given)};
  return {};
}

void BasicRemoteConfig::ActivateAsync(std::function<void(bool changed)> done) {
  Post([this, done = std::move(done)] {
    bool changed = false;
    if (hasFetched_) {
      // Compared before the active template is overwritten. With nothing fetched since the last
      // activation, done still runs, with false.
      changed = !(fetched_ == activeTemplate_);
      SetActiveTemplate(fetched_);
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

// Readers see nothing of this until an activation runs; a second fetch before that replaces the
// first.
void BasicRemoteConfig::FetchSucceeded(RemoteTemplate fetched, int64_t nowMs) {
  fetched_ = std::move(fetched);
  hasFetched_ = true;
  info_.lastFetchStatus = LastFetchStatus::Success;
  info_.lastFetchFailureReason = FetchFailureReason::Unknown;
  info_.fetchTimeMs = nowMs;
}

void BasicRemoteConfig::FetchFailed(FetchFailureReason reason, int64_t throttledEndMs) {
  // fetched_ and fetchTimeMs stay as they were, so an earlier fetch not yet activated can still
  // be.
  info_.lastFetchStatus = LastFetchStatus::Failure;
  info_.lastFetchFailureReason = reason;
  if (reason == FetchFailureReason::Throttled) info_.throttledEndTimeMs = throttledEndMs;
}

}  // namespace services
