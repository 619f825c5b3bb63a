/*
 * Feeds the queue button 0 presses, moves and releases from one tracked finger at a time.
 */
#include "platform/backend/sdl_gl/touch_pointer.h"

namespace engine {

void TouchPointer::Handle(const SDL_TouchFingerEvent& e, Vector2 position, PointerQueue& queue) {
  // False while no finger is tracked, so stray moves and lifts do nothing.
  bool mine = finger_ && finger_->touch == e.touchId && finger_->finger == e.fingerId;
  switch (e.type) {
    case SDL_FINGERDOWN:
      if (finger_) return;  // a second finger while the first is down
      finger_ = Finger{e.touchId, e.fingerId};
      queue.MouseButton(0, true, position);
      break;
    case SDL_FINGERMOTION:
      if (mine) queue.MouseMove(position);
      break;
    case SDL_FINGERUP:
      if (!mine) return;
      // A finger still resting on the screen does not take over; only a new press does.
      finger_.reset();
      queue.MouseButton(0, false, position);
      break;
    default:
      break;
  }
}

}  // namespace engine
