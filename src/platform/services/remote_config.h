// The remote-configuration service: in-app defaults, typed values, an
// asynchronous fetch and the activation of what was fetched. Callbacks are
// delivered on the main thread, from Poll.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/services/remote_condition.h"

namespace services {

// Where a value came from.
enum class ValueSource { Static, Default, Remote };

// One value as the service holds it: text, read in the form the caller asks for.
struct ConfigValue {
  std::string text;                          // the value's string form ("" when absent)
  ValueSource source = ValueSource::Static;  // Static: the key is unknown
  // The template's condition that gave it ("" for none); with a Default
  // source, a condition that keeps the in-app default.
  std::string condition{};

  const std::string& StringValue() const { return text; }
  int64_t LongValue() const;   // whole number; a decimal is truncated; 0 when unreadable
  double DoubleValue() const;  // 0 when unreadable
  bool BooleanValue() const;   // "true", "1", "yes", "on", "t", "y" (any case) read as true
};

// An in-app default, boxed with its own type.
using DefaultValue = std::variant<int64_t, double, bool, std::string>;
std::string DefaultText(const DefaultValue& value);  // the string form the service keeps

// Numeric bounds by key: {min, max}.
using ValueBounds = std::map<std::string, std::pair<double, double>>;

enum class LastFetchStatus { NoFetchYet, Success, Failure, Pending };
enum class FetchFailureReason { Unknown, Throttled, Error };
enum class TaskOutcome { Completed, Faulted, Canceled };

struct FetchInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::NoFetchYet;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::Unknown;
  int64_t throttledEndTimeMs = 0;  // wall-clock milliseconds since 1970
  int64_t fetchTimeMs = 0;         // wall-clock time of the last successful fetch
};

class RemoteConfig {
 public:
  virtual ~RemoteConfig() = default;
  // Dependency check: answers a status, 0 meaning available.
  virtual void CheckDependencies(std::function<void(int status)> done) = 0;
  virtual void SetDefaults(const std::map<std::string, DefaultValue>& defaults) = 0;
  // The bounds of the numeric values, by key (see ValueRule); a fetched or kept
  // value outside them is refused and the default stands. Keys not named keep
  // the form their default asks for.
  virtual void SetValueBounds(const ValueBounds& bounds) = 0;
  // The active value, else the in-app default, else an empty Static value.
  virtual ConfigValue GetValue(const std::string& key) const = 0;
  // Who the player is, for the conditions of a template; the active values
  // are resolved again for them at once (a kept template too, offline).
  virtual void SetTargeting(const TargetingContext& context) = 0;
  // The active template's version ("" when it has none).
  virtual std::string ActiveVersion() const = 0;
  // The active template's conditions that are true for this player, in its order.
  virtual std::vector<std::string> TrueConditions() const = 0;
  // Fetches; a cached result younger than the expiry is reused without asking.
  virtual void FetchAsync(double cacheExpirySeconds, std::function<void(TaskOutcome)> done) = 0;
  virtual FetchInfo Info() const = 0;
  // Makes the last fetched values active (and kept for the next start); true if
  // anything changed.
  virtual void ActivateAsync(std::function<void(bool changed)> done) = 0;
  // Delivers finished work to the main thread; called once a frame.
  virtual void Poll(double realSeconds) = 0;
  // A fetch runs on another thread and its answer has not arrived yet (it ends by
  // its deadline at the latest).
  virtual bool HasPendingWork() const { return false; }
};

// Status the service gives when it is unavailable for another reason.
inline constexpr int kDependencyUnavailableOther = 7;

}  // namespace services
