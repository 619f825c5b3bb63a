/*
 * Fits the game into a window and converts points between the two, flipping y by the window's
 * height.
 */
#include "platform/backend/sdl_gl/game_viewport.h"

#include <cmath>

namespace engine {

GameViewport GameViewport::ForWindow(int windowWidth, int windowHeight) {
  GameViewport v;
  windowWidth = std::max(windowWidth, 1);
  windowHeight = std::max(windowHeight, 1);
  v.windowHeight = windowHeight;
  v.height = windowHeight;
  v.width = windowWidth;
  // The half pixel absorbs rounding near 3:4. A 1920 x 1080 window gives width 810 and x = (1920 -
  // 810) / 2 = 555.
  if (static_cast<float>(windowWidth) > kWidestGameAspect * windowHeight + 0.5f) {
    v.width = std::max(1, static_cast<int>(std::lround(windowHeight * kWidestGameAspect)));
    v.x = (windowWidth - v.width) / 2;
  }
  return v;
}

Vector2 GameViewport::WindowToScreen(Vector2 p) const {
  return {p.x - x, static_cast<float>(windowHeight) - p.y - y};
}

Vector2 GameViewport::ScreenToWindow(Vector2 p) const {
  return {p.x + x, static_cast<float>(windowHeight) - (p.y + y)};
}

}  // namespace engine
