// Where the portrait game sits inside a window of any size, and how pointer
// positions in window pixels become game screen pixels. Pure math, so it is
// tested without a window.
#pragma once

#include "platform/engine/math.h"

namespace engine {

// The game's view inside a drawable of `windowWidth` x `windowHeight` pixels.
struct GameViewport {
  int x = 0;  // left edge in drawable pixels
  int y = 0;  // bottom edge in drawable pixels (GL convention)
  int width = 0;
  int height = 0;

  // The game keeps its portrait layout: a window wider than 3:4 gets bars left
  // and right (pillarbox); a narrower one is used whole.
  static GameViewport ForWindow(int windowWidth, int windowHeight);

  // A point in window pixels (origin top left, y down) to game screen pixels
  // (origin bottom left of the viewport, y up). Points on the bars land outside
  // 0..width.
  Vector2 WindowToScreen(Vector2 windowPixel) const;
  // The inverse: game screen pixels to window pixels (origin top left).
  Vector2 ScreenToWindow(Vector2 screenPixel) const;
  bool Contains(Vector2 screenPixel) const {
    return screenPixel.x >= 0 && screenPixel.y >= 0 && screenPixel.x < width &&
           screenPixel.y < height;
  }
  int windowHeight = 0;  // of the drawable it was made for, for the y flip
};

// The widest aspect (width / height) the game is shown at.
inline constexpr float kWidestGameAspect = 3.0f / 4.0f;

}  // namespace engine
