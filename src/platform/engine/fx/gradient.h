// Colour and value ramps over 0..1, for particle lifetimes and line lengths.
#pragma once

#include <utility>
#include <vector>

#include "platform/engine/math.h"

namespace engine {

// Colours at times 0..1, blended linearly; empty is white.
struct Gradient {
  std::vector<std::pair<float, Color>> keys;

  Gradient() = default;
  Gradient(Color start, Color end) : keys{{0.0f, start}, {1.0f, end}} {}
  Color Evaluate(float t) const;
};

// Values at times 0..1, blended linearly; empty is 1.
struct Curve {
  std::vector<std::pair<float, float>> keys;

  Curve() = default;
  Curve(float start, float end) : keys{{0.0f, start}, {1.0f, end}} {}
  float Evaluate(float t) const;
};

}  // namespace engine
