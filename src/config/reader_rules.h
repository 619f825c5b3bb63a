// The tuning values whose reader makes every value playable: it clamps it
// (a reward below 1 becomes 1) or gives it a meaning (a VIP interval outside
// 3 .. 6 means no visits). A remote value such a reader can take is accepted
// however far it lies outside the usual range, and the remote-config check
// says what the reader makes of it. Values without a rule keep their range.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "config/data_config.h"

struct ReaderRule {
  enum class Kind { Clamp, Map };
  TuningId id;
  Kind kind;
  double keepMin, keepMax;      // values the reader takes as they are
  double acceptMin, acceptMax;  // what a remote value may be (beyond: refused)
  const char* below = "";       // Map: what a value under keepMin means
  const char* above = "";       // Map: what a value over keepMax means
};

namespace ReaderRules {
std::span<const ReaderRule> All();
// The rule of a remote key, or null.
const ReaderRule* ForRemoteKey(std::string_view remoteKey);
// What the reader makes of a value outside the kept range: "clamped to 1",
// "maps to no VIP visits"; nothing when the value is taken as it is.
std::optional<std::string> Describe(const ReaderRule& rule, double value);
}  // namespace ReaderRules
