/*
 * Evaluates colour and value ramps through one shared key search, which differs between the two
 * only in the blend and the result for no keys.
 */
#include "platform/engine/fx/gradient.h"

#include <algorithm>

namespace engine {

namespace {
template <typename T, typename Mix>
T EvaluateKeys(const std::vector<std::pair<float, T>>& keys, float t, T none, Mix mix) {
  if (keys.empty()) return none;
  if (t <= keys.front().first) return keys.front().second;
  if (t >= keys.back().first) return keys.back().second;
  // Keys must be in ascending order, as the first one at or past `t` ends the segment. With keys
  // (0, 2) and (0.5, 4), t = 0.25 gives s = 0.5 and the value 3.
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t > keys[i].first) continue;
    float span = keys[i].first - keys[i - 1].first;
    float s = span > 0 ? (t - keys[i - 1].first) / span : 1.0f;
    return mix(keys[i - 1].second, keys[i].second, s);
  }
  return keys.back().second;
}
}  // namespace

Color Gradient::Evaluate(float t) const {
  return EvaluateKeys<Color>(keys, t, Color::White(),
                             [](const Color& a, const Color& b, float s) { return Lerp(a, b, s); });
}

float Curve::Evaluate(float t) const {
  return EvaluateKeys<float>(keys, t, 1.0f,
                             [](float a, float b, float s) { return a + (b - a) * s; });
}

}  // namespace engine
