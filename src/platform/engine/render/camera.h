// Cameras: perspective or orthographic, clear colour, culling mask by layer,
// and the conversions between screen pixels (origin bottom left) and the world.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {

struct Ray {
  Vector3 origin{0, 0, 0};
  Vector3 direction{0, 0, 1};  // unit length
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

enum class CameraClearFlags { SolidColor, Skybox, Depth, Nothing };

class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  bool orthographic = false;
  float orthographicSize = 5;  // half the view height in world units
  Color backgroundColor = Color::Bytes(49, 77, 121);
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  uint32_t cullingMask = 0xFFFFFFFFu;  // bit n draws layer n
  float depth = 0;                     // cameras draw in increasing depth
  Vector4 rect{0, 0, 1, 1};            // viewport, normalised x, y, w, h

  // The first enabled camera tagged "MainCamera", or null.
  static Camera* main();
  static std::vector<Camera*> allCameras();

  // Pixel viewport on the current screen (x, y, w, h).
  Vector4 pixelRect() const;
  float aspect() const;
  Matrix4x4 worldToCameraMatrix() const;  // camera space: +z forward, y up (left-handed)
  Matrix4x4 projectionMatrix() const;     // camera space to GL clip space
  // x, y in screen pixels; z the distance in front of the camera.
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;  // screen.z: distance from the camera
  Ray ScreenPointToRay(const Vector3& screen) const;
  Vector3 WorldToViewportPoint(const Vector3& world) const;

 private:
  // projectionMatrix's last answer and what it was made from: layouts, ray
  // casts and screen points ask for it many times a frame.
  struct ProjectionMemo {
    float fieldOfView = -1, aspect = 0, nearClip = 0, farClip = 0, size = 0;
    bool orthographic = false;
    Matrix4x4 matrix{1.0f};
  };
  mutable ProjectionMemo projection_;
  // worldToCameraMatrix's, kept while the transform chain's stamp holds.
  mutable uint64_t viewStamp_ = 0;
  mutable Matrix4x4 view_{1.0f};
  // ScreenPointToRay's inverse and the matrix it inverted (the bot casts a grid of rays).
  mutable Matrix4x4 rayFrom_{0.0f};
  mutable Matrix4x4 rayInverse_{0.0f};
};

}  // namespace engine
