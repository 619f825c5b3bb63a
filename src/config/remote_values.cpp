/*
 * Answers typed reads of remote tuning values. Each read goes to RemoteValueSource::current when
 * one is set; otherwise it looks up the in-app default and converts it through the matching Or
 * function, where an empty text yields the caller's fallback.
 */
#include "config/remote_values.h"

#include <cstdint>

#include "config/data_config.h"
#include "platform/engine/text.h"
#include "platform/engine/world.h"

namespace {
// The constant exists to run the registration during static initialisation. Clearing the pointer
// with the world keeps reads from reaching a source that has gone.
const int kResetHook = engine::World::AddResetHook([] { RemoteValueSource::current = nullptr; });
}  // namespace

namespace remote_values {

// A key that no row carries gets a default-constructed value.
services::ConfigValue InAppDefault(std::string_view key) {
  for (const TuningValue& v : DataConfig::Table())
    if (v.remoteKey == key)
      return {services::DefaultText(DataConfig::RegisteredDefault(v)),
              services::ValueSource::Default};
  return {};
}

int LongOr(const services::ConfigValue& v, int fallback) {
  if (v.StringValue().empty()) return fallback;
  // Keeps the low 32 bits: 4294967297 becomes 1, and 2147483648 becomes -2147483648.
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v.LongValue())));
}
float DoubleOr(const services::ConfigValue& v, float fallback) {
  return v.StringValue().empty() ? fallback : static_cast<float>(v.DoubleValue());
}
bool BooleanOr(const services::ConfigValue& v, bool fallback) {
  // The test is on the text and not on the value, so a "false" counts as an answer and does not
  // bring in the fallback.
  return v.StringValue().empty() ? fallback : v.BooleanValue();
}
std::string StringOr(const services::ConfigValue& v, std::string_view fallback) {
  return v.StringValue().empty() ? std::string(fallback) : v.StringValue();
}

int Long(std::string_view key, int fallback) {
  RemoteValueSource* source = RemoteValueSource::current;
  return source ? source->GetLongValue(key, fallback) : LongOr(InAppDefault(key), fallback);
}
float Double(std::string_view key, float fallback) {
  RemoteValueSource* source = RemoteValueSource::current;
  return source ? source->GetDoubleValue(key, fallback) : DoubleOr(InAppDefault(key), fallback);
}
bool Boolean(std::string_view key, bool fallback) {
  RemoteValueSource* source = RemoteValueSource::current;
  return source ? source->GetBooleanValue(key, fallback) : BooleanOr(InAppDefault(key), fallback);
}
std::string String(std::string_view key, std::string_view fallback) {
  RemoteValueSource* source = RemoteValueSource::current;
  return source ? source->GetStringValue(key, fallback) : StringOr(InAppDefault(key), fallback);
}
// In-app defaults come from no condition, so without a source the name is empty.
std::string Condition(std::string_view key) {
  RemoteValueSource* source = RemoteValueSource::current;
  return source ? source->ConditionOf(key) : std::string();
}

std::string FormatFloat(float value) {
  return engine::ShortestText(value);
}
std::string FormatDouble(double value) {
  return engine::ShortestText(value);
}

}  // namespace remote_values
