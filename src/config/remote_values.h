// Where the remote side of a tuning value is read. The services' façade
// answers while it lives (it holds the fetched document); before it exists,
// and in runs without one, the in-app defaults answer.
#pragma once

#include <string>
#include <string_view>

#include "platform/services/remote_config.h"

// What the façade answers for a remote key; an empty answer gives the default.
class RemoteValueSource {
 public:
  virtual ~RemoteValueSource() = default;
  virtual int GetLongValue(std::string_view key, int defaultValue) = 0;  // the low 32 bits
  virtual float GetDoubleValue(std::string_view key, float defaultValue) = 0;
  virtual bool GetBooleanValue(std::string_view key, bool defaultValue) = 0;
  virtual std::string GetStringValue(std::string_view key, std::string_view defaultValue) = 0;
  // The remote template's condition that gave the key its value ("" for none).
  virtual std::string ConditionOf(std::string_view key) = 0;

  static inline RemoteValueSource* current =
      nullptr;  // the façade, or null (cleared with the world)
};

namespace remote_values {

// A remote read: through the current source when there is one, else the
// in-app defaults.
int Long(std::string_view key, int fallback);
float Double(std::string_view key, float fallback);
bool Boolean(std::string_view key, bool fallback);
std::string String(std::string_view key, std::string_view fallback);
// The condition that gave a remote key its value; "" without a source.
std::string Condition(std::string_view key);

// The in-app default of a remote key as the service would answer it.
services::ConfigValue InAppDefault(std::string_view key);

// A service's answer as the typed getters give it: empty gives `fallback`.
int LongOr(const services::ConfigValue& v, int fallback);  // the low 32 bits
float DoubleOr(const services::ConfigValue& v, float fallback);
bool BooleanOr(const services::ConfigValue& v, bool fallback);
std::string StringOr(const services::ConfigValue& v, std::string_view fallback);

std::string FormatFloat(float value);    // "1", "1.5" (decimal point, shortest)
std::string FormatDouble(double value);  // as FormatFloat

}  // namespace remote_values
