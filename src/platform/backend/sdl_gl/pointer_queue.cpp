/*
 * Turns the window's mouse and finger events into changes of the raw input state, spread over
 * frames. The event methods only queue, and ApplyFrame later moves queued entries into RawInput,
 * leaving what must wait for the next call. The mouse queue gives up one real button transition
 * per call, while finger events are held back per finger, so one finger's wait doesn't delay
 * another.
 */
#include "platform/backend/sdl_gl/pointer_queue.h"

#include <algorithm>

namespace engine {

void PointerQueue::MouseMove(Vector2 position) {
  mousePosition_ = position;
}

void PointerQueue::MouseButton(int button, bool down, Vector2 position) {
  // The button later indexes raw.mouseButtons, so anything outside 0 to 2 is dropped here, its
  // position included.
  if (button < 0 || button > 2) return;
  mouse_.push_back({button, down, position});
  mousePosition_ = position;
}

void PointerQueue::FingerDown(int64_t f, Vector2 p) {
  fingerEvents_.push_back({f, FingerEvent::Down, p});
}
void PointerQueue::FingerMove(int64_t f, Vector2 p) {
  fingerEvents_.push_back({f, FingerEvent::Move, p});
}
void PointerQueue::FingerUp(int64_t f, Vector2 p) {
  fingerEvents_.push_back({f, FingerEvent::Up, p});
}

void PointerQueue::ReleaseAll() {
  // Buttons that are already up cost no frame: ApplyFrame skips entries that change nothing.
  for (int b = 0; b < 3; ++b) mouse_.push_back({b, false, mousePosition_});
  for (const Finger& f : fingers_) fingerEvents_.push_back({f.sdlFinger, FingerEvent::Up, {}});
}

void PointerQueue::ApplyFrame(RawInput& raw) {
  // Mouse: skip events that change nothing, then apply one real transition.
  while (!mouse_.empty() && raw.mouseButtons[mouse_.front().button] == mouse_.front().down)
    mouse_.pop_front();
  if (!mouse_.empty()) {
    MouseEvent e = mouse_.front();
    mouse_.pop_front();
    raw.mouseButtons[e.button] = e.down;
    // While transitions wait, the pointer stays where the next one happened.
    raw.mousePosition = mouse_.empty() ? mousePosition_ : e.position;
  } else {
    raw.mousePosition = mousePosition_;
  }

  // Fingers: moves apply at once; a finger's down and up each take a frame.
  std::vector<int64_t> changed;
  std::deque<FingerEvent> later;
  for (const FingerEvent& e : fingerEvents_) {
    // Once a finger has gone down or up in this call, its later events wait in order. Down, Move,
    // Up together give Down now, then Move and Up in the next frame.
    bool waits = std::find(changed.begin(), changed.end(), e.finger) != changed.end();
    if (waits) {
      later.push_back(e);
      continue;
    }
    auto known = std::find_if(fingers_.begin(), fingers_.end(),
                              [&](const Finger& f) { return f.sdlFinger == e.finger; });
    if (e.kind == FingerEvent::Down) {
      if (known != fingers_.end()) continue;
      // Takes the lowest free id: with 1 and 3 in use, the new finger gets 2.
      int id = 1;
      while (std::any_of(fingers_.begin(), fingers_.end(),
                         [&](const Finger& f) { return f.id == id; }))
        ++id;
      fingers_.push_back({e.finger, id});
      raw.touches.push_back({id, e.position});
      changed.push_back(e.finger);
    } else if (known != fingers_.end()) {
      int id = known->id;
      auto touch = std::find_if(raw.touches.begin(), raw.touches.end(),
                                [&](const RawTouch& t) { return t.fingerId == id; });
      if (e.kind == FingerEvent::Move) {
        if (touch != raw.touches.end()) touch->position = e.position;
      } else {
        if (touch != raw.touches.end()) raw.touches.erase(touch);
        fingers_.erase(known);
        changed.push_back(e.finger);
      }
    }
  }
  fingerEvents_ = std::move(later);
}

}  // namespace engine
