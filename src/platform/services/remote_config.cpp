/*
 * Converts between a configuration value's text and its typed forms, falling back to 0 or false
 * when the text cannot be read.
 */
#include "platform/services/remote_config.h"

#include "platform/engine/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace services {
namespace {}  // namespace

int64_t ConfigValue::LongValue() const {
  std::string_view s = engine::TrimSpace(text);
  int64_t whole = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), whole);
  // Reading as an integer first keeps large values exact, which a double cannot do above 2^53.
  if (ec == std::errc() && end == s.data() + s.size()) return whole;
  double d = DoubleValue();
  // The limit lies just under the int64_t range, because casting a larger double is undefined.
  // "2.7" passes and becomes 2.
  if (!std::isfinite(d) || std::fabs(d) >= 9.2e18) return 0;
  return static_cast<int64_t>(d);
}

double ConfigValue::DoubleValue() const {
  std::string_view s = engine::TrimSpace(text);
  double d = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
  if (ec != std::errc() || end != s.data() + s.size()) return 0;
  return d;
}

bool ConfigValue::BooleanValue() const {
  std::string v = engine::AsciiLower(engine::TrimSpace(text));
  return v == "true" || v == "1" || v == "yes" || v == "on" || v == "t" || v == "y";
}

std::string DefaultText(const DefaultValue& value) {
  // One overload per stored type, so a bool becomes "true" and not "1".
  struct Visitor {
    std::string operator()(int64_t v) const { return std::to_string(v); }
    std::string operator()(double v) const { return engine::ShortestText(v); }
    std::string operator()(bool v) const { return v ? "true" : "false"; }
    std::string operator()(const std::string& v) const { return v; }
  };
  return std::visit(Visitor{}, value);
}

}  // namespace services
