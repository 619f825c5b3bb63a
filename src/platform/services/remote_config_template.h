// A remote-configuration template as a publisher's console exports it:
//
//   {"version": {"versionNumber": "12"},
//    "conditions": [{"name": "early_seeds", "expression": "app.userProperty['seed'] <= 6"}],
//    "parameters": {"AdInterval": {"defaultValue": {"value": "20000"},
//                                  "conditionalValues": {"early_seeds": {"value": "30000"}}}},
//    "parameterGroups": {"Ads": {"parameters": {"OfferBonusRate": {...}}}}}
//
// Parameters inside a group count as top-level ones. A flat object
// {"Key": 15000} reads as a template of default values only. For one player
// the first condition in the list's order that is true for them and that the
// parameter names gives its value; otherwise its default value does.
// {"useInAppDefault": true} keeps the game's own default.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/remote_condition.h"

namespace services {

using RemoteValues = std::map<std::string, std::string>;

// What the default, or one condition, gives to the parameters it names.
struct ValueLayer {
  RemoteValues values;                 // key -> the value's text
  std::set<std::string> inAppDefault;  // keys that keep the game's own default
  bool Has(const std::string& key) const { return values.count(key) || inAppDefault.count(key); }
  bool operator==(const ValueLayer&) const = default;
};

struct RemoteCondition {
  std::string name;
  std::string expression;
  std::shared_ptr<const ConditionExpression> parsed;  // null: unreadable, false for every player
  std::string error;                                  // why it cannot be read
  bool operator==(const RemoteCondition& o) const {
    return name == o.name && expression == o.expression;
  }
};

struct RemoteTemplate {
  std::string version;                            // version.versionNumber; "" when none
  std::vector<RemoteCondition> conditions;        // in the order they are tried
  ValueLayer defaults;                            // every parameter's default value
  std::map<std::string, ValueLayer> conditional;  // by condition name
  std::map<std::string, std::string> groupOf;     // parameter -> its group (grouped ones only)
  std::vector<std::string> notes;                 // what the reader passed over, one line each
  bool operator==(const RemoteTemplate& o) const {
    return version == o.version && conditions == o.conditions && defaults == o.defaults &&
           conditional == o.conditional;
  }

  std::set<std::string> Keys() const;  // every parameter named anywhere
  size_t ValueCount() const;           // texts in every layer (in-app defaults deliver none)
  // The notes plus one line per unreadable condition, as a publisher should see them.
  std::vector<std::string> Problems() const;
};

// The template, or nothing with `error` saying what is wrong: a member of the
// wrong JSON type, or one key in two places. An expression the game cannot
// read does not refuse the document; its condition is false.
std::optional<RemoteTemplate> ParseRemoteTemplate(std::string_view text, std::string& error);
// Default values only (what older builds kept).
RemoteTemplate TemplateFromValues(RemoteValues values);
// The template in its own shape, for keeping it (groups are not kept).
std::string TemplateText(const RemoteTemplate& t);

// One parameter's value for one player.
struct ResolvedValue {
  std::optional<std::string> text;  // none: the game's own default
  std::string condition;            // the condition that gave it; "" for the default value
  // Conditions tried before it that the context cannot decide (percent or
  // language when checking a document): for some players one of them gives
  // the value instead.
  std::vector<std::string> undecided;
};
using Resolution = std::map<std::string, ResolvedValue>;

// Each condition's truth for the context, in the template's order.
std::vector<Truth> EvaluateConditions(const RemoteTemplate& t, const TargetingContext& context);
Resolution ResolveTemplate(const RemoteTemplate& t, const TargetingContext& context);

}  // namespace services
