// Mouse and finger events between two frames, handed to the world one button
// transition per frame, so a click that starts and ends between two frames
// still reaches the game as a press in one frame and a release in the next.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/engine/input.h"

namespace engine {

class PointerQueue {
 public:
  // Positions are game screen pixels (origin bottom left).
  void MouseMove(Vector2 position);
  void MouseButton(int button, bool down, Vector2 position);
  void FingerDown(int64_t sdlFinger, Vector2 position);
  void FingerMove(int64_t sdlFinger, Vector2 position);
  void FingerUp(int64_t sdlFinger, Vector2 position);
  // Everything released (focus lost): no button stays stuck down.
  void ReleaseAll();

  // Moves the raw state on by one frame: at most one mouse-button transition
  // and one transition per finger; the rest wait for the next frames.
  void ApplyFrame(RawInput& raw);
  // Forgets the queued transitions (while something else drives the pointer).
  void Drop() {
    mouse_.clear();
    fingerEvents_.clear();
  }
  bool pending() const { return !mouse_.empty() || !fingerEvents_.empty(); }

 private:
  struct MouseEvent {
    int button;
    bool down;
    Vector2 position;
  };
  struct FingerEvent {
    int64_t finger;
    enum Kind { Down, Move, Up } kind;
    Vector2 position;
  };
  std::deque<MouseEvent> mouse_;
  Vector2 mousePosition_{0, 0};
  std::deque<FingerEvent> fingerEvents_;
  struct Finger {
    int64_t sdlFinger;
    int id;  // engine finger id, 1 and up (0 is the mouse)
  };
  std::vector<Finger> fingers_;
};

}  // namespace engine
