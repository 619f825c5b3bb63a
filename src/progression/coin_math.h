// Coin sums and products held inside the int range: a reward or a balance that
// would pass the largest int stays there instead of wrapping round to a
// negative number. Every payment, multiplier and stored balance goes through it.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>

namespace ember::coins {

// The nearest int to `value`.
constexpr int Saturate(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

// a + b, held at the int range.
constexpr int Add(int a, int b) {
  return Saturate(int64_t{a} + b);
}

// a × b, held at the int range.
constexpr int Multiply(int a, int b) {
  return Saturate(int64_t{a} * b);
}

}  // namespace ember::coins
