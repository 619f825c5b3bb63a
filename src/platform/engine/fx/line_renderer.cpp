/*
 * Turns point lists into camera-facing strips, for lines set by hand and for trails recorded from
 * a moving object. A trail registers with the fx system in Awake, which then calls Record once a
 * frame to age and add points. Both renderers gather world-space points and hand them to the same
 * free BuildStrip, which keeps nothing between calls.
 */
#include "platform/engine/fx/line_renderer.h"

#include <algorithm>

#include "platform/engine/fx/fx_system.h"
#include "platform/engine/game_object.h"

namespace engine {

std::vector<StripVertex> BuildStrip(const std::vector<Vector3>& input, const Curve& width,
                                    float widthMultiplier, const Gradient& colors,
                                    const Vector3& viewPosition, bool loop) {
  std::vector<StripVertex> out;
  std::vector<Vector3> points = input;
  // Repeating the first point makes the closing segment count towards the length; two points or
  // fewer stay open.
  if (loop && points.size() > 2) points.push_back(points.front());
  if (points.size() < 2) return out;
  // u follows the length, so widths and colours spread evenly along uneven points.
  std::vector<float> along(points.size(), 0.0f);
  for (size_t i = 1; i < points.size(); ++i)
    along[i] = along[i - 1] + glm::length(points[i] - points[i - 1]);
  // When all points coincide the length is zero, and 1 avoids dividing by it.
  float total = along.back() > 0 ? along.back() : 1.0f;
  out.reserve(points.size() * 2);
  for (size_t i = 0; i < points.size(); ++i) {
    // An end point stands in for its own missing neighbour, so its tangent follows its single
    // segment; inner points average across both sides.
    Vector3 prev = points[i > 0 ? i - 1 : i];
    Vector3 next = points[i + 1 < points.size() ? i + 1 : i];
    Vector3 tangent = Vec3::Normalized(next - prev);
    Vector3 toView = Vec3::Normalized(viewPosition - points[i]);
    Vector3 side = Vec3::Normalized(glm::cross(tangent, toView));
    // The cross product vanishes where the line runs straight at the viewer; world Y then keeps
    // the strip from collapsing.
    if (side == Vector3(0)) side = Vector3(0, 1, 0);
    float u = along[i] / total;
    // Points at x = 0, 1 and 4 get u = 0, 0.25 and 1; a width curve from 1 to 0 gives the middle
    // one a half width of 0.375.
    float half = 0.5f * width.Evaluate(u) * widthMultiplier;
    Color c = colors.Evaluate(u);
    out.push_back({points[i] - side * half, c, {u, 0}});
    out.push_back({points[i] + side * half, c, {u, 1}});
  }
  return out;
}

void LineRenderer::SetPositionCount(int count) {
  positions_.resize(static_cast<size_t>(std::max(count, 0)), Vector3(0));
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
  if (index < 0 || index >= positionCount()) return;
  positions_[index] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return Vector3(0);
  return positions_[index];
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
  if (useWorldSpace) return positions_;
  std::vector<Vector3> out;
  out.reserve(positions_.size());
  for (const Vector3& p : positions_) out.push_back(transform().TransformPoint(p));
  return out;
}

std::vector<StripVertex> LineRenderer::BuildStrip(const Vector3& viewPosition) const {
  return engine::BuildStrip(WorldPositions(), widthCurve, widthMultiplier, colorGradient,
                            viewPosition, loop);
}

// --- trail ---

void TrailRenderer::Awake() {
  world().GetSystem<FxSystem>().Register(this);
}

void TrailRenderer::OnEnable() {
  now_ = world().time().time;
}

void TrailRenderer::Clear() {
  points_.clear();
}

Vector3 TrailRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return Vector3(0);
  return points_[index].position;
}

std::vector<Vector3> TrailRenderer::Points() const {
  std::vector<Vector3> out;
  out.reserve(points_.size() + 1);
  Vector3 head = transform().position();
  if (emitting) out.push_back(head);
  for (auto it = points_.rbegin(); it != points_.rend(); ++it)
    if (out.empty() || it->position != out.back()) out.push_back(it->position);
  return out;
}

std::vector<StripVertex> TrailRenderer::BuildStrip(const Vector3& viewPosition) const {
  return engine::BuildStrip(Points(), widthCurve, widthMultiplier, colorGradient, viewPosition);
}

void TrailRenderer::Record(double now) {
  now_ = now;
  std::erase_if(points_, [&](const Point& p) { return now - p.born >= time; });
  if (emitting) {
    Vector3 here = transform().position();
    // Distance is taken from the last kept point, not the last frame, so slow movement still adds
    // up to a new point.
    if (points_.empty() || glm::length(here - points_.back().position) >= minVertexDistance)
      points_.push_back({here, now});
  }
  // While emitting, an empty list has just been refilled above, so only a trail with emitting off
  // gets here.
  if (autodestruct && points_.empty() && !emitting) engine::Destroy(gameObject());
}

// --- system ---

}  // namespace engine
