// What the bot sees of the 3D scene through a camera: a grid of screen points,
// each with the collider its ray lands on first and the texture coordinate
// there. The rays are cast again only when the camera, the grid or the physics
// world changed since the last look (the physics world's query generation), so
// a strategy that looks every few frames at dishes standing still pays for the
// casts once, and every look finds exactly what casting again would.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/physics/collider.h"

namespace engine {
class Camera;
}  // namespace engine

namespace autoplay {

class ScreenRayGrid {
 public:
  struct Probe {
    engine::Vector2 screen;               // the grid point, pixels from the bottom left
    engine::Ref<engine::Collider> first;  // the first collider on its ray, null when none
    engine::Vector2 textureCoord;         // where on a mesh collider the ray landed
  };

  // The grid of about `columns` points across, in square cells, inside the
  // rectangle [lo, hi) of the screen, cast through the camera with the
  // default ray-cast layers.
  const std::vector<Probe>& Look(engine::Camera& camera, engine::Vector2 lo, engine::Vector2 hi,
                                 int columns);
  int casts() const { return casts_; }  // how many times the rays were cast

 private:
  struct Key {
    engine::Matrix4x4 viewProjection{0};
    engine::Vector4 pixelRect{0};
    engine::Vector2 lo{0}, hi{0};
    int columns = 0;
    uint64_t physics = 0;
    bool triggers = false;
    bool operator==(const Key&) const = default;
  };
  Key key_;
  std::vector<Probe> probes_;
  int casts_ = 0;
};

}  // namespace autoplay
