// Checking the values of a remote-configuration document (its shapes are read
// in remote_config_template.h). Nothing here throws: whatever arrives from a
// server or a file is either read or refused with a reason.
#pragma once

#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/remote_config.h"
#include "platform/services/remote_config_template.h"

namespace services {

// The document's default values as text (what a player no condition picks
// out gets), or nothing with `error` saying what is wrong. A member of the
// wrong JSON type anywhere refuses the whole document.
std::optional<RemoteValues> ParseRemoteDocument(std::string_view text, std::string& error);

// What a key's value must be before the game uses it.
struct ValueRule {
  enum class Form { Number, Switch, Text };
  Form form = Form::Text;
  // Numbers only: the bounds the game can play with. A value that is not
  // finite never passes, whatever the bounds.
  double min = -std::numeric_limits<double>::max();
  double max = std::numeric_limits<double>::max();
};
using ValueRules = std::map<std::string, ValueRule>;

// The form each in-app default's type asks for, with the bounds given for the
// numeric keys (a key with bounds is a number).
ValueRules MakeValueRules(const std::map<std::string, DefaultValue>& defaults,
                          const ValueBounds& bounds = {});

struct RefusedValue {
  std::string key;
  std::string value;
  std::string reason;            // "is not a number", "is outside 0.25 .. 4"
  bool wrongForm = false;        // not even the right kind of value: the document is wrong
  std::string Describe() const;  // value "soon" of "AdInterval" is not a number
};

// Every value its key's rule refuses, in key order. Keys without a rule and
// empty values (which answer the caller's fallback) pass.
std::vector<RefusedValue> CheckValues(const RemoteValues& values, const ValueRules& rules);

// The activated values kept for the next start: {"fetch_time_ms": n,
// "values": {...}, "template": {...}}. The values are what this player got
// when they were activated (all an older build kept); the template lets them
// be resolved again, offline, for whoever the player is at the next start.
struct StoredValues {
  RemoteValues values;
  int64_t fetchTimeMs = 0;
  std::optional<RemoteTemplate> remoteTemplate;  // none: kept by an older build
};
std::optional<StoredValues> ParseStoredValues(std::string_view text);

}  // namespace services
