// Lines and trails: a strip of points with a width and colour along its length.
// The renderer turns them into camera-facing quads (BuildStrip).
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/fx/gradient.h"
#include "platform/engine/render/material.h"

namespace engine {

struct StripVertex {
  Vector3 position;  // world space
  Color color;
  Vector2 uv;  // u along the strip 0..1, v 0 on one side and 1 on the other
};

// Two vertices per point (left, right), to draw as a triangle strip. `viewPosition`
// is the camera's position: the strip faces it.
std::vector<StripVertex> BuildStrip(const std::vector<Vector3>& points, const Curve& width,
                                    float widthMultiplier, const Gradient& colors,
                                    const Vector3& viewPosition, bool loop = false);

class LineRenderer : public Component {
 public:
  bool useWorldSpace = true;  // false: the points are local to the object
  bool loop = false;          // joins the last point to the first
  float widthMultiplier = 1;
  MaterialPtr material;

  int positionCount() const { return static_cast<int>(positions_.size()); }
  void SetPositionCount(int count);
  void SetPosition(int index, const Vector3& position);
  Vector3 GetPosition(int index) const;
  void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
  const std::vector<Vector3>& positions() const { return positions_; }

  // Width along the line (0..1 of its length), and the start/end shorthand.
  Curve widthCurve{0.1f, 0.1f};
  void SetWidth(float start, float end) { widthCurve = Curve(start, end); }
  float startWidth() const { return widthCurve.Evaluate(0); }
  float endWidth() const { return widthCurve.Evaluate(1); }
  Gradient colorGradient{Color::White(), Color::White()};
  void SetColors(Color start, Color end) { colorGradient = Gradient(start, end); }

  std::vector<Vector3> WorldPositions() const;
  std::vector<StripVertex> BuildStrip(const Vector3& viewPosition) const;

 private:
  std::vector<Vector3> positions_;
};

// Leaves a fading strip behind a moving object: a point every minVertexDistance,
// each kept for `time` seconds of game time.
class TrailRenderer : public Component {
 public:
  float time = 5;  // seconds a point lives
  float minVertexDistance = 0.1f;
  bool emitting = true;  // false: no new points; old ones still fade
  float widthMultiplier = 1;
  Curve widthCurve{1.0f, 1.0f};  // 0 at the object (newest), 1 at the oldest point
  Gradient colorGradient{Color::White(), Color::White()};
  MaterialPtr material;
  bool autodestruct = false;  // destroys the object once it stands still with no points left

  void SetWidth(float start, float end) { widthCurve = Curve(start, end); }
  void SetColors(Color start, Color end) { colorGradient = Gradient(start, end); }
  void Clear();
  int positionCount() const { return static_cast<int>(points_.size()); }
  Vector3 GetPosition(int index) const;
  // Newest first: the object's position, then older points.
  std::vector<Vector3> Points() const;
  std::vector<StripVertex> BuildStrip(const Vector3& viewPosition) const;

  // Records the object's position (called by the fx system once a frame).
  void Record(double now);

  void Awake() override;
  void OnEnable() override;

 private:
  struct Point {
    Vector3 position;
    double born;
  };
  std::vector<Point> points_;  // oldest first
  double now_ = 0;
};

}  // namespace engine
