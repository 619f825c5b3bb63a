// The one seeded generator every random number of a world comes from, so a
// seed and an input script replay a session exactly.
#pragma once

#include <cstdint>
#include <random>

#include "platform/engine/math.h"

namespace engine {

// The one seeded generator: integer ranges exclude their upper end, float ranges
// include both ends.
class RandomGenerator {
 public:
  explicit RandomGenerator(uint64_t seed = 12345) : engine_(seed) {}
  void InitState(uint64_t seed) { engine_.seed(seed); }
  int Range(int minInclusive, int maxExclusive);
  float Range(float minInclusive, float maxInclusive);
  float value() { return Range(0.0f, 1.0f); }  // 0..1, both ends included
  Vector3 insideUnitSphere();
  Vector2 insideUnitCircle();
  uint64_t Next() { return engine_(); }

 private:
  std::mt19937_64 engine_;
};

}  // namespace engine
