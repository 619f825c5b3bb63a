// A 2D picture for UI images: pixels drawn by content at start-up, or on first
// use for pictures only a few screens show.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/image.h"

namespace engine {

struct Sprite {
  std::string name;
  // The pixels; for a sprite drawn on first use, empty until pixels() draws them.
  mutable Image image;
  Vector2 pivot{0.5f, 0.5f};
  // Nine-slice borders in pixels (left, bottom, right, top); zero for none.
  Vector4 border{0, 0, 0, 0};
  float pixelsPerUnit = 100.0f;
  // Set for a sprite drawn on first use: makes its drawWidth x drawHeight pixels.
  std::function<Image()> draw;
  int drawWidth = 0, drawHeight = 0;

  int width() const { return draw ? drawWidth : image.width; }
  int height() const { return draw ? drawHeight : image.height; }
  bool empty() const { return width() <= 0 || height() <= 0; }
  // The pixels, drawn now when this is the first use of a sprite drawn on first use.
  const Image& pixels() const;
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
