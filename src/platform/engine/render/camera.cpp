/*
 * Maps points between the world, a camera's viewport and screen pixels, and looks up the current
 * world's cameras and ambient settings. World points pass through the view matrix, then the
 * projection, then the pixel viewport; screen points go back through the inverse of both matrices
 * as a ray. Both matrices and that inverse are memoised in mutable members, so even const calls
 * write to the camera.
 */
#include "platform/engine/render/camera.h"

#include "platform/engine/render/light.h"
#include "platform/engine/world.h"

namespace engine {

namespace {
// Holds the ambient settings of a world.
struct RenderSettingsHolder : System {
  static constexpr SystemPhase kPhase = SystemPhase::Render;
  RenderSettings settings;
  void Tick(World&) override {}
};
}  // namespace

RenderSettings& RenderSettings::Current() {
  return World::Current().GetSystem<RenderSettingsHolder>().settings;
}

Camera* Camera::main() {
  for (Camera* c : World::Current().FindObjectsOfType<Camera>())
    if (c->gameObject()->CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  return World::Current().FindObjectsOfType<Camera>();
}

Vector4 Camera::pixelRect() const {
  const ScreenState& s = world().screen();
  // On a 1920x1080 screen, rect {0.5, 0, 0.5, 1} gives {960, 0, 960, 1080}.
  return {rect.x * s.width, rect.y * s.height, rect.z * s.width, rect.w * s.height};
}

float Camera::aspect() const {
  Vector4 r = pixelRect();
  // A viewport without height counts as square, which avoids dividing by zero.
  return r.w > 0 ? r.z / r.w : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  const uint64_t stamp = transform().chainStamp();
  if (stamp == viewStamp_) return view_;
  // Scale is left out, so a scaled object does not stretch its view.
  Matrix4x4 m = glm::translate(Matrix4x4(1.0f), transform().position()) *
                glm::mat4_cast(transform().rotation());
  viewStamp_ = stamp;
  view_ = glm::inverse(m);
  return view_;
}

Matrix4x4 Camera::projectionMatrix() const {
  const float a = aspect();
  ProjectionMemo& m = projection_;
  // Every input of the matrix must be compared here and stored below, or a change to it would
  // return a stale matrix.
  if (m.fieldOfView == fieldOfView && m.aspect == a && m.nearClip == nearClipPlane &&
      m.farClip == farClipPlane && m.orthographic == orthographic && m.size == orthographicSize)
    return m.matrix;
  // Camera space is left-handed (+z forward); GL clip space wants -z forward,
  // so the z axis is flipped before the usual right-handed projection.
  Matrix4x4 flip = glm::scale(Matrix4x4(1.0f), Vector3(1, 1, -1));
  Matrix4x4 matrix;
  if (orthographic) {
    float h = orthographicSize, w = h * a;
    matrix = glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane) * flip;
  } else {
    matrix = glm::perspective(fieldOfView * Mathf::Deg2Rad, a, nearClipPlane, farClipPlane) * flip;
  }
  m = {fieldOfView, a, nearClipPlane, farClipPlane, orthographicSize, orthographic, matrix};
  return matrix;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  Vector4 view = worldToCameraMatrix() * Vector4(world, 1);
  Vector4 clip = projectionMatrix() * view;
  // Keeps the divide finite at the eye plane. Behind a perspective camera w is negative and x, y
  // come out mirrored; the negative z tells callers.
  float w = std::fabs(clip.w) < 1e-8f ? 1e-8f : clip.w;
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  Vector3 v = WorldToViewportPoint(world);
  Vector4 r = pixelRect();
  return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
  Vector4 r = pixelRect();
  // Pixels to -1..1: x 1200 in a viewport starting at 960 and 960 wide gives -0.5.
  float nx = r.z > 0 ? (screen.x - r.x) / r.z * 2.0f - 1.0f : 0.0f;
  float ny = r.w > 0 ? (screen.y - r.y) / r.w * 2.0f - 1.0f : 0.0f;
  const Matrix4x4 viewProjection = projectionMatrix() * worldToCameraMatrix();
  if (viewProjection != rayFrom_) {
    rayFrom_ = viewProjection;
    rayInverse_ = glm::inverse(viewProjection);
  }
  const Matrix4x4& inv = rayInverse_;
  // Clip z -1 and 1 are the near and far planes, so the ray starts on the near plane, not at the
  // eye.
  Vector4 nearP = inv * Vector4(nx, ny, -1, 1);
  Vector4 farP = inv * Vector4(nx, ny, 1, 1);
  Vector3 a = Vector3(nearP) / nearP.w;
  Vector3 b = Vector3(farP) / farP.w;
  Ray ray;
  ray.origin = a;
  ray.direction = Vec3::Normalized(b - a);
  return ray;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  Ray ray = ScreenPointToRay(screen);
  // The ray already starts at the near plane: depth 5 with near 0.3 moves 4.7 along it.
  if (orthographic) return ray.origin + ray.direction * (screen.z - nearClipPlane);
  // screen.z is the depth along the camera's forward axis.
  float cosAngle = glm::dot(ray.direction, transform().forward());
  Vector3 eye = transform().position();
  // Depth 10 on a ray 60 degrees off forward (cosine 0.5) lies 20 units from the eye.
  return eye + ray.direction * (cosAngle > 1e-6f ? screen.z / cosAngle : screen.z);
}

}  // namespace engine
