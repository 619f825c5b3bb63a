// Unity-style math on top of GLM: vectors, quaternions with Euler angles in
// degrees (applied z, then x, then y), colours and the usual scalar helpers.
#pragma once

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

// RGBA colour, each channel 0..1.
struct Color {
  // A default colour is opaque white, which leaves another colour unchanged when multiplied with
  // it.
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
  static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
  // From 0..255 channels, as colour pickers give them.
  static constexpr Color Bytes(int r, int g, int b, int a = 255) {
    // Not clamped: 255 gives 1 and 51 gives 0.2, but 510 would give 2.
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  Vector4 ToVector() const { return {r, g, b, a}; }
  // Compares the floats exactly, so colours that differ only by rounding are unequal.
  bool operator==(const Color&) const = default;
};

inline Color Lerp(const Color& a, const Color& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}
inline Color operator*(const Color& a, const Color& b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
// Scales alpha along with the colour and clamps nothing; follow it with WithAlpha to dim a colour
// without making it more transparent.
inline Color operator*(const Color& a, float s) {
  return {a.r * s, a.g * s, a.b * s, a.a * s};
}

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1e-6f;
inline float Clamp(float v, float lo, float hi) {
  // std::clamp requires lo <= hi; swapped bounds are undefined behaviour, not an empty range.
  return std::clamp(v, lo, hi);
}
inline int Clamp(int v, int lo, int hi) {
  return std::clamp(v, lo, hi);
}
inline float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
  return a + (b - a) * t;
}
inline float InverseLerp(float a, float b, float v) {
  // The equality test avoids dividing by zero. A descending range works too: from 10 to 0, the
  // value 2.5 gives -7.5 / -10 = 0.75.
  return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}
inline float MoveTowards(float cur, float target, float maxDelta) {
  // Returning the target itself prevents overshoot and ends exactly on it: from 0 to 10 by 3 the
  // values are 3, 6, 9, 10.
  if (std::fabs(target - cur) <= maxDelta) return target;
  return cur + (target > cur ? maxDelta : -maxDelta);
}
inline float Repeat(float t, float length) {
  // Rounding down, not toward zero, keeps negative input in range for a positive length: -30 with
  // length 360 gives -30 + 360 = 330. Length must not be zero.
  return t - std::floor(t / length) * length;
}
inline float PingPong(float t, float length) {
  // One full cycle is there and back, hence twice the length. For t = 7 and length 5, 7 stays 7
  // within 10, and 5 - |7 - 5| = 3 on the way back.
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}
inline float Sign(float v) {
  // Zero counts as positive, so the result is never 0.
  return v >= 0.0f ? 1.0f : -1.0f;
}
inline bool Approximately(float a, float b) {
  // The tolerance grows with the larger value, about 0.001 near 1000; the fixed 1e-7 takes over
  // below 0.1, where a relative tolerance would shrink to nothing around zero.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-7f);
}
inline int RoundToInt(float v) {
  // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  return static_cast<int>(std::nearbyint(v));
}
inline int FloorToInt(float v) {
  return static_cast<int>(std::floor(v));
}
inline int CeilToInt(float v) {
  return static_cast<int>(std::ceil(v));
}
inline float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  // Eases in and out with zero slope at both ends. Here t is the fraction of the way, not a value
  // between from and to: t = 0.25 becomes 0.15625, so 0 to 10 gives 1.5625.
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}
inline float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.0f);
  // Picks the shorter way round, above -180 and up to 180. From 350 to 10 the difference -340
  // wraps to 20; from 10 to 350 it is 340, which becomes -20.
  return d > 180.0f ? d - 360.0f : d;
}
}  // namespace Mathf

namespace Vec3 {
inline constexpr Vector3 zero{0, 0, 0};
inline constexpr Vector3 one{1, 1, 1};
inline constexpr Vector3 up{0, 1, 0};
inline constexpr Vector3 down{0, -1, 0};
inline constexpr Vector3 forward{0, 0, 1};
inline constexpr Vector3 back{0, 0, -1};
inline constexpr Vector3 right{1, 0, 0};
inline constexpr Vector3 left{-1, 0, 0};
inline float Distance(const Vector3& a, const Vector3& b) {
  return glm::length(a - b);
}
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
  return a + (b - a) * Mathf::Clamp01(t);
}
inline Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
  return a + (b - a) * t;
}
inline Vector3 MoveTowards(const Vector3& cur, const Vector3& target, float maxDelta) {
  Vector3 d = target - cur;
  float len = glm::length(d);
  // The zero test matters for a negative maxDelta, where the first comparison fails at the target
  // and the division below would be by zero.
  if (len <= maxDelta || len == 0.0f) return target;
  return cur + d / len * maxDelta;
}
inline Vector3 Normalized(const Vector3& v) {
  float len = glm::length(v);
  // Vectors too short to have a reliable direction become zero instead of dividing by a tiny or
  // zero length.
  return len > 1e-5f ? v / len : Vector3(0.0f);
}
inline Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
  float len = glm::length(v);
  return len > maxLength && len > 0.0f ? v / len * maxLength : v;
}
}  // namespace Vec3

// Euler angles in degrees, applied z, then x, then y (Unity's order).
inline Quaternion Euler(float x, float y, float z) {
  Quaternion qx = glm::angleAxis(x * Mathf::Deg2Rad, Vector3(1, 0, 0));
  Quaternion qy = glm::angleAxis(y * Mathf::Deg2Rad, Vector3(0, 1, 0));
  Quaternion qz = glm::angleAxis(z * Mathf::Deg2Rad, Vector3(0, 0, 1));
  // The rightmost factor acts first. Euler(0, 90, 90) turns +x to +y by the z rotation, and the y
  // rotation leaves it there; the reverse order would end at -z.
  return qy * qx * qz;
}
inline Quaternion Euler(const Vector3& e) {
  return Euler(e.x, e.y, e.z);
}
inline Quaternion Identity() {
  // The constructor takes w first, so this is w = 1 with a zero vector part.
  return Quaternion(1, 0, 0, 0);
}
inline Quaternion AngleAxis(float degrees, const Vector3& axis) {
  // glm::angleAxis expects a unit axis, so callers may pass one of another length.
  return glm::angleAxis(degrees * Mathf::Deg2Rad, Vec3::Normalized(axis));
}

// Euler angles in degrees (each 0..360) of a rotation; the inverse of Euler().
Vector3 EulerAngles(const Quaternion& q);

// The rotation whose forward (+z) looks along `forward`, with `up` as near up as it can be.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
// Angle in degrees between two rotations.
float Angle(const Quaternion& a, const Quaternion& b);

}  // namespace engine
