// A 2D picture for UI images: pixels drawn by content at start-up.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/image.h"

namespace engine {

struct Sprite {
  std::string name;
  Image image;
  Vector2 pivot{0.5f, 0.5f};
  // Nine-slice borders in pixels (left, bottom, right, top); zero for none.
  Vector4 border{0, 0, 0, 0};
  float pixelsPerUnit = 100.0f;

  int width() const { return image.width; }
  int height() const { return image.height; }
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
