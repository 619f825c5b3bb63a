/*
 * Resolves tuning values from the rows of one table. A mode kept in the preferences decides
 * whether a read goes to the local store, under the row's name, or to the remote values, under its
 * remote key, each with its own fallback. The local setters write whatever the mode is, and save
 * at once. The same rows also give the remote service its in-app defaults and accepted ranges.
 */
#include "config/data_config.h"

#include <charconv>

#include "config/prefs_keys.h"
#include "config/reader_rules.h"
#include "config/remote_values.h"
#include "platform/engine/prefs/prefs.h"

namespace {

using engine::PlayerPrefs::GetFloat;
using engine::PlayerPrefs::GetInt;
using engine::PlayerPrefs::GetString;

void Saved() {
  engine::PlayerPrefs::Save();
}

// Both ends belong to the range; a row with NoRange fails, which is how the check below catches a
// number without one.
constexpr bool Holds(const TuningRange& r, double v) {
  return r.bounded && v >= r.min && v <= r.max;
}

// A numeric value without a range, or whose own defaults lie outside it, is a
// mistake in the table.
constexpr bool RangesHoldTheirDefaults() {
  // Both literals must fit because they can differ: Burner_MysteriousBonus_AdditionValue1 has
  // default 34 but fallback 0, so a range starting at 1 would stop the build. Bool and String rows
  // pass unchecked.
  for (const TuningValue& v : kTuningValues) {
    if (v.type == TuningType::Int && !(Holds(v.range, static_cast<double>(v.defaultValue.i)) &&
                                       Holds(v.range, static_cast<double>(v.remoteFallback.i))))
      return false;
    if (v.type == TuningType::Float &&
        !(Holds(v.range, v.defaultValue.d) && Holds(v.range, v.remoteFallback.d)))
      return false;
  }
  return true;
}
static_assert(RangesHoldTheirDefaults(),
              "every whole-number and decimal tuning value needs a Range(min, max) that holds "
              "its default and its fallback");

// Any mode but 1 resolves remotely, including an absent key, which reads as 0.
bool LocalMode() {
  return DataConfig::DataConfigMode() == 1;
}

}  // namespace

int DataConfig::DataConfigMode() {
  return GetInt(PrefsKeys::DataConfigMode, 0);
}

void DataConfig::SetDataConfigMode(int mode) {
  engine::PlayerPrefs::SetInt(PrefsKeys::DataConfigMode, mode);
  Saved();
}

// Matches the name exactly, not the remote key: "HapticTypes_BurnerProcess" is found,
// "Burner_HapticTypes_BurnerProcess" is not. The pointer leads into the constant table, so it
// stays valid and nobody frees it.
const TuningValue* DataConfig::Find(std::string_view name) {
  for (const TuningValue& v : kTuningValues)
    if (v.name == name) return &v;
  return nullptr;
}

int DataConfig::LocalInt(const TuningValue& v) {
  return GetInt(v.name, static_cast<int>(v.defaultValue.i));
}
float DataConfig::LocalFloat(const TuningValue& v) {
  return GetFloat(v.name, static_cast<float>(v.defaultValue.d));
}
bool DataConfig::LocalBool(const TuningValue& v) {
  return GetInt(v.name, v.defaultValue.b ? 1 : 0) != 0;
}
std::string DataConfig::LocalString(const TuningValue& v) {
  return GetString(v.name, v.defaultValue.s);
}

void DataConfig::SetLocalInt(const TuningValue& v, int value) {
  engine::PlayerPrefs::SetInt(v.name, value);
  Saved();
}
void DataConfig::SetLocalFloat(const TuningValue& v, float value) {
  engine::PlayerPrefs::SetFloat(v.name, value);
  Saved();
}
void DataConfig::SetLocalBool(const TuningValue& v, bool value) {
  engine::PlayerPrefs::SetInt(v.name, value ? 1 : 0);
  Saved();
}
void DataConfig::SetLocalString(const TuningValue& v, std::string_view value) {
  engine::PlayerPrefs::SetString(v.name, value);
  Saved();
}

int DataConfig::ResolveInt(const TuningValue& v) {
  if (LocalMode()) return LocalInt(v);
  return remote_values::Long(v.remoteKey, static_cast<int>(v.remoteFallback.i));
}
float DataConfig::ResolveFloat(const TuningValue& v) {
  if (LocalMode()) return LocalFloat(v);
  return remote_values::Double(v.remoteKey, static_cast<float>(v.remoteFallback.d));
}
bool DataConfig::ResolveBool(const TuningValue& v) {
  if (LocalMode()) return LocalBool(v);
  return remote_values::Boolean(v.remoteKey, v.remoteFallback.b);
}
std::string DataConfig::ResolveString(const TuningValue& v) {
  if (LocalMode()) return LocalString(v);
  return remote_values::String(v.remoteKey, v.remoteFallback.s);
}

std::string DataConfig::ResolvedText(const TuningValue& v) {
  switch (v.type) {
    case TuningType::Int:
      return std::to_string(ResolveInt(v));
    case TuningType::Float:
      return remote_values::FormatFloat(ResolveFloat(v));
    case TuningType::Bool:
      return ResolveBool(v) ? "True" : "False";
    case TuningType::String:
      return ResolveString(v);
  }
  return {};
}

std::string DataConfig::ResolvedCondition(const TuningValue& v) {
  return LocalMode() ? std::string() : remote_values::Condition(v.remoteKey);
}

// Follows registeredType, not the row's own type: ProcessSpeed_BurnerProcess is a Float but
// registered as Long, so it yields the whole number 1 from lit.i. The explicit int64_t and
// std::string conversions settle which type is handed over.
services::DefaultValue DataConfig::RegisteredDefault(const TuningValue& v) {
  const TuningLiteral& lit = v.registeredValue;
  switch (v.registeredType) {
    case RegisteredType::Long:
      return static_cast<int64_t>(lit.i);
    case RegisteredType::Double:
      return lit.d;
    case RegisteredType::Boolean:
      return lit.b;
    case RegisteredType::String:
      return std::string(lit.s);
  }
  return std::string();
}

// Keyed by remote key, so two rows sharing one would leave only the later row's default.
std::map<std::string, services::DefaultValue> DataConfig::InAppDefaults() {
  std::map<std::string, services::DefaultValue> out;
  for (const TuningValue& v : kTuningValues) out[std::string(v.remoteKey)] = RegisteredDefault(v);
  return out;
}

// Table ranges go in first and reader rules second, so a rule replaces its row's range; swapping
// the loops would bring the table's range back.
services::ValueBounds DataConfig::RemoteBounds() {
  services::ValueBounds out;
  for (const TuningValue& v : kTuningValues)
    if (v.range.bounded) out[std::string(v.remoteKey)] = {v.range.min, v.range.max};
  // A value whose reader clamps or maps it is taken wherever the reader can.
  for (const ReaderRule& r : ReaderRules::All())
    out[std::string(Row(r.id).remoteKey)] = {r.acceptMin, r.acceptMax};
  return out;
}
