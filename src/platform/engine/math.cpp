/*
 * Holds the longer quaternion routines: reading Euler angles out of a rotation matrix, building a
 * rotation from a direction, blending, and measuring the angle between two rotations.
 */
#include "platform/engine/math.h"

namespace engine {

Vector3 EulerAngles(const Quaternion& q) {
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // m = Ry * Rx * Rz; glm indexes [column][row].
  float m12 = m[2][1];
  // -m12 is the sine of x; the clamp keeps rounding from pushing asin's argument past 1 into NaN.
  float x = std::asin(std::clamp(-m12, -1.0f, 1.0f));
  float y, z;
  if (std::fabs(m12) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // looking straight up or down: fold the roll into the yaw
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  auto wrap = [](float rad) {
    float d = rad * Mathf::Rad2Deg;
    d = Mathf::Repeat(d, 360.0f);
    return d >= 359.9995f ? 0.0f : d;
  };
  return {wrap(x), wrap(y), wrap(z)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = Vec3::Normalized(forward);
  if (glm::length(f) < 1e-6f) return Identity();
  Vector3 r = glm::cross(up, f);
  // `up` parallel to `forward` gives no right axis, so -z stands in: looking straight up yields
  // right = +x.
  if (glm::length(r) < 1e-6f) r = glm::cross(Vector3(0, 0, -1), f);
  if (glm::length(r) < 1e-6f) r = Vector3(1, 0, 0);
  r = glm::normalize(r);
  Vector3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(m));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return glm::slerp(a, b, Mathf::Clamp01(t));
}

float Angle(const Quaternion& a, const Quaternion& b) {
  // q and -q are the same rotation, hence the absolute value.
  float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
  return d > 0.999999f ? 0.0f : 2.0f * std::acos(std::min(d, 1.0f)) * Mathf::Rad2Deg;
}

}  // namespace engine
