/*
 * Reads configuration documents and checks their values against rules derived from the in-app
 * defaults. MakeValueRules turns defaults and bounds into one rule per key, and CheckValues lists
 * the values that break theirs without removing them. Stored values are read leniently: a damaged
 * document gives nothing, while a damaged optional part is left out.
 */
#include "platform/services/remote_config_document.h"

#include "platform/engine/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace services {
namespace {

using nlohmann::json;

// Surrounding spaces are allowed, but the rest must be one number in full: " 5 " reads as 5 and
// "5x" gives nothing.
std::optional<double> ReadNumber(std::string_view s) {
  s = engine::TrimSpace(s);
  double d = 0;
  if (s.empty()) return std::nullopt;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
  // Out of range still reads (as ±inf or a denormal): the bounds refuse it.
  if (ec == std::errc::result_out_of_range) return s.front() == '-' ? -HUGE_VAL : HUGE_VAL;
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return d;
}

bool IsSwitch(std::string_view text) {
  std::string s(engine::TrimSpace(text));
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* word : {"true", "false", "1", "0", "yes", "no", "on", "off", "t", "f", "y", "n"})
    if (s == word) return true;
  return false;
}

}  // namespace

std::optional<RemoteValues> ParseRemoteDocument(std::string_view text, std::string& error) {
  std::optional<RemoteTemplate> t = ParseRemoteTemplate(text, error);
  if (!t) return std::nullopt;
  // Only the unconditional values are handed on, moved out of the local template.
  return std::move(t->defaults.values);
}

// Text defaults leave the rule's form as ValueRule sets it.
ValueRules MakeValueRules(const std::map<std::string, DefaultValue>& defaults,
                          const ValueBounds& bounds) {
  ValueRules rules;
  for (const auto& [key, value] : defaults) {
    ValueRule rule;
    // Whole-number defaults also cover the speed factors, which are read as decimals.
    if (std::holds_alternative<int64_t>(value) || std::holds_alternative<double>(value))
      rule.form = ValueRule::Form::Number;
    else if (std::holds_alternative<bool>(value))
      rule.form = ValueRule::Form::Switch;
    rules[key] = rule;
  }
  for (const auto& [key, range] : bounds) {
    // Creates the rule when the key has no default. Bounds come second, so a bounded key is a
    // number whatever its default's type.
    ValueRule& rule = rules[key];
    rule.form = ValueRule::Form::Number;
    rule.min = range.first;
    rule.max = range.second;
  }
  return rules;
}

std::string RefusedValue::Describe() const {
  return "value \"" + value + "\" of \"" + key + "\" " + reason;
}

std::vector<RefusedValue> CheckValues(const RemoteValues& values, const ValueRules& rules) {
  std::vector<RefusedValue> refused;
  for (const auto& [key, text] : values) {
    auto it = rules.find(key);
    // Keys without a rule and empty texts are not judged.
    if (it == rules.end() || text.empty()) continue;
    const ValueRule& rule = it->second;
    std::string reason;
    // Separates text of the wrong kind from a number that is merely out of range: with bounds 1
    // and 10, "abc" sets it and "12" does not. Both ends of the range are allowed.
    bool wrongForm = false;
    if (rule.form == ValueRule::Form::Number) {
      std::optional<double> number = ReadNumber(text);
      if (!number) {
        reason = "is not a number";
        wrongForm = true;
      } else if (!std::isfinite(*number)) {
        reason = "is not a finite number";
      } else if (*number < rule.min || *number > rule.max) {
        reason = "is outside " + engine::ShortestText(rule.min) + " .. " +
                 engine::ShortestText(rule.max);
      }
    } else if (rule.form == ValueRule::Form::Switch && !IsSwitch(text)) {
      reason = "is not a switch (true or false)";
      wrongForm = true;
    }
    if (!reason.empty()) refused.push_back({key, text, reason, wrongForm});
  }
  return refused;
}

// `values` must be an object or the whole text is refused; the fetch time and the template may be
// absent. Exceptions from the JSON library also end as an empty result.
std::optional<StoredValues> ParseStoredValues(std::string_view text) {
  try {
    json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    auto values = doc.find("values");
    if (values == doc.end() || !values->is_object()) return std::nullopt;
    StoredValues stored;
    // Entries that are not strings are skipped, and the others are still kept.
    for (auto it = values->begin(); it != values->end(); ++it)
      if (it.value().is_string())
        stored.values[it.key()] = it.value().get_ref<const std::string&>();
    auto time = doc.find("fetch_time_ms");
    if (time != doc.end() && time->is_number_integer()) stored.fetchTimeMs = time->get<int64_t>();
    // A template that no longer reads leaves the values it gave.
    auto kept = doc.find("template");
    // Filled by the parser but not passed on.
    std::string error;
    if (kept != doc.end() && kept->is_object())
      stored.remoteTemplate = ParseRemoteTemplate(kept->dump(), error);
    return stored;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace services
