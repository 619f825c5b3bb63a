// A touch screen plays like the mouse: the game's input is single-touch, so
// the first finger down is the pointer (its press, its moves, and its lift as
// the release) and any other finger on the screen meanwhile is ignored.
#pragma once

#include <SDL_events.h>

#include <optional>

#include "platform/backend/sdl_gl/pointer_queue.h"

namespace engine {

class TouchPointer {
 public:
  // Hands one SDL finger event (SDL_FINGERDOWN, SDL_FINGERMOTION or
  // SDL_FINGERUP) to the queue as the pointer's press, move or release.
  // `position` is the event's point in game screen pixels.
  void Handle(const SDL_TouchFingerEvent& e, Vector2 position, PointerQueue& queue);
  // Forgets the finger (focus lost: the queue has released the pointer).
  void Reset() { finger_.reset(); }

 private:
  struct Finger {
    SDL_TouchID touch;
    SDL_FingerID finger;
  };
  std::optional<Finger> finger_;  // the finger that is the pointer
};

}  // namespace engine
