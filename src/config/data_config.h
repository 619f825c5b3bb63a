// Every tuning value, read through one resolver each: `Get_` + the value's
// name answers the local value when "DataConfigMode" is 1 and the remote one
// otherwise. Each value also has a local property (`AdInterval()` and
// `SetAdInterval(v)`) on its local key, which the debug panel edits.
#pragma once

#include <array>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "config/data_config_table.h"
#include "platform/services/remote_config.h"

enum class TuningType { Int, Float, Bool, String };
enum class RegisteredType { Long, Double, Boolean, String };

// A literal of any of the types; only the member of the row's type is used.
struct TuningLiteral {
  long long i = 0;
  double d = 0;
  bool b = false;
  const char* s = "";
};

// The values a number may take; `bounded` is false for switches and names.
struct TuningRange {
  bool bounded = false;
  double min = 0;
  double max = 0;
};

struct TuningValue {
  std::string_view name;       // also the local key
  std::string_view remoteKey;  // differs from the name for eleven values
  TuningType type;
  TuningLiteral defaultValue;    // local reads of an absent key
  TuningLiteral remoteFallback;  // remote reads that answer empty
  RegisteredType registeredType;
  TuningLiteral registeredValue;  // the in-app default of the remote key
  TuningRange range;              // what a remote value must lie within
};

namespace tuning_detail {
constexpr TuningLiteral Lit_Int(long long v) {
  return {v, 0, false, ""};
}
constexpr TuningLiteral Lit_Long(long long v) {
  return {v, 0, false, ""};
}
constexpr TuningLiteral Lit_Float(double v) {
  return {0, v, false, ""};
}
constexpr TuningLiteral Lit_Double(double v) {
  return {0, v, false, ""};
}
constexpr TuningLiteral Lit_Bool(bool v) {
  return {0, 0, v, ""};
}
constexpr TuningLiteral Lit_Boolean(bool v) {
  return {0, 0, v, ""};
}
constexpr TuningLiteral Lit_String(const char* v) {
  return {0, 0, false, v};
}
constexpr TuningRange Range(double min, double max) {
  return {true, min, max};
}
inline constexpr TuningRange NoRange{};
using Type_Int = int;
using Type_Float = float;
using Type_Bool = bool;
using Type_String = std::string;
using Param_Int = int;
using Param_Float = float;
using Param_Bool = bool;
using Param_String = std::string_view;
}  // namespace tuning_detail

enum class TuningId : int {
#define EMBER_TUNING_ID(name, remote, type, def, fallback, regType, regValue, range) name,
  EMBER_TUNING_VALUES(EMBER_TUNING_ID)
#undef EMBER_TUNING_ID
      Count
};

inline constexpr std::array<TuningValue, static_cast<size_t>(TuningId::Count)> kTuningValues = {{
#define EMBER_TUNING_ROW(name, remote, type, def, fallback, regType, regValue, range) \
  {#name,                                                                             \
   remote,                                                                            \
   TuningType::type,                                                                  \
   tuning_detail::Lit_##type(def),                                                    \
   tuning_detail::Lit_##type(fallback),                                               \
   RegisteredType::regType,                                                           \
   tuning_detail::Lit_##regType(regValue),                                            \
   tuning_detail::range},
    EMBER_TUNING_VALUES(EMBER_TUNING_ROW)
#undef EMBER_TUNING_ROW
}};

class DataConfig {
 public:
  // 1 selects the local values; read from the store on every resolution.
  static int DataConfigMode();
  static void SetDataConfigMode(int mode);

  // The table, for the debug panel, the state dump and the in-app defaults.
  static std::span<const TuningValue> Table() { return kTuningValues; }
  static const TuningValue* Find(std::string_view name);  // by name, or null
  static const TuningValue& Row(TuningId id) { return kTuningValues[static_cast<size_t>(id)]; }

  // Generic reads and writes of a row; the named accessors below call these.
  static int LocalInt(const TuningValue& v);
  static float LocalFloat(const TuningValue& v);
  static bool LocalBool(const TuningValue& v);
  static std::string LocalString(const TuningValue& v);
  static void SetLocalInt(const TuningValue& v, int value);
  static void SetLocalFloat(const TuningValue& v, float value);
  static void SetLocalBool(const TuningValue& v, bool value);
  static void SetLocalString(const TuningValue& v, std::string_view value);
  static int ResolveInt(const TuningValue& v);
  static float ResolveFloat(const TuningValue& v);
  static bool ResolveBool(const TuningValue& v);
  static std::string ResolveString(const TuningValue& v);
  // The value as the game resolves it now, as text ("15000", "1.5", "True", "Levels").
  static std::string ResolvedText(const TuningValue& v);
  // The remote template's condition that gave the value now resolved; "" for
  // the template's default, the in-app default or a local value.
  static std::string ResolvedCondition(const TuningValue& v);

  // The registered in-app default of a row, and the whole dictionary (62 entries).
  static services::DefaultValue RegisteredDefault(const TuningValue& v);
  static std::map<std::string, services::DefaultValue> InAppDefaults();
  // The range of every numeric value, by remote key, for the remote service.
  static services::ValueBounds RemoteBounds();

#define EMBER_TUNING_ACCESSORS(name, remote, type, def, fallback, regType, regValue, range) \
  static tuning_detail::Type_##type name() {                                                \
    return Local##type(Row(TuningId::name));                                                \
  }                                                                                         \
  static void Set##name(tuning_detail::Param_##type value) {                                \
    SetLocal##type(Row(TuningId::name), value);                                             \
  }                                                                                         \
  static tuning_detail::Type_##type Get_##name() {                                          \
    return Resolve##type(Row(TuningId::name));                                              \
  }
  EMBER_TUNING_VALUES(EMBER_TUNING_ACCESSORS)
#undef EMBER_TUNING_ACCESSORS
};
