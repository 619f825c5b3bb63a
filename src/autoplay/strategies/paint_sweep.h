// What the washing-up and table-cleaning strategies share: finding, on the
// screen, where a paintable surface still looks dirty. A grid of screen points
// is cast through the camera (again only when the scene moved); where a ray
// lands on a surface of the given tag, the alpha of its paint layer at the hit
// (what the player sees washed) tells clean from dirty.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "autoplay/screen_rays.h"
#include "platform/engine/math.h"

namespace engine {
class Camera;
}

namespace autoplay {

class DirtySpots {
 public:
  DirtySpots(std::string tag, float minAlpha) : tag_(std::move(tag)), minAlpha_(minAlpha) {}

  // Samples the screen again (a grid of about `columns` across, inside the
  // rectangle [x0, x1) × [y0, y1) of the screen).
  void Sample(engine::Camera& camera, engine::Vector2 lo, engine::Vector2 hi, int columns);
  const std::vector<engine::Vector2>& dirty() const { return dirty_; }
  int surfacePoints() const { return surface_; }  // grid points that landed on the surface
  // The dirty point nearest to `from`, or false when none is left. Points the
  // strategy gave up on are passed over while other dirty points remain.
  bool Nearest(engine::Vector2 from, engine::Vector2& out) const;
  // Gives up on the dirty point at `p` (and those close around it): the tool
  // stood on it and it did not come clean, as where the water passes behind a
  // dish's edge that the camera sees in front of it.
  void GiveUp(engine::Vector2 p) { givenUp_.push_back(p); }
  void ForgetGivenUp() { givenUp_.clear(); }

 private:
  std::string tag_;
  float minAlpha_;
  bool GivenUp(engine::Vector2 p) const;

  std::map<int, ScreenRayGrid> grids_;  // by columns: each grid size keeps what it saw
  std::vector<engine::Vector2> dirty_;
  std::vector<engine::Vector2> givenUp_;
  int surface_ = 0;
};

}  // namespace autoplay
