#include "platform/engine/sprite.h"

#include <mutex>

namespace engine {

const Image& Sprite::pixels() const {
  if (draw && image.empty()) {
    // Renderers ask from one thread; the lock keeps a second caller from
    // seeing half-drawn pixels all the same.
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    if (image.empty()) image = draw();
  }
  return image;
}

}  // namespace engine
