// Per-frame input: mouse buttons, pointer, touches with phases and keys. The
// mouse is also touch 0. Backends and scripts write the raw state; the world
// turns it into one consistent state per frame.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position{0, 0};       // screen pixels, origin bottom left
  Vector2 deltaPosition{0, 0};  // since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode : int {
  None = 0,
  Escape,  // also the phone's back action
  Return,
  Space,
  Backspace,
  Tab,
  Delete,
  LeftArrow,
  RightArrow,
  UpArrow,
  DownArrow,
  LeftAlt,
  LeftShift,
  LeftControl,
  F1,
  F2,
  F3,
  F11,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  Count
};

// The key's name as scripts write it ("Escape", "F1", "A", "Alpha0"); empty for
// None. KeyFromName reads it back, None when the name is unknown.
std::string_view KeyName(KeyCode key);
KeyCode KeyFromName(std::string_view name);

// A finger of a touch screen as the backend sees it right now.
struct RawTouch {
  int fingerId = 1;
  Vector2 position{0, 0};
};

// A key going down or up, as the device reported it.
struct KeyEvent {
  KeyCode key = KeyCode::None;
  bool down = false;
};

// The device state the backend or a script holds; persists between frames.
struct RawInput {
  Vector2 mousePosition{0, 0};
  bool mouseButtons[3] = {false, false, false};
  std::vector<RawTouch> touches;  // fingers on the screen (not the mouse)
  bool keys[static_cast<int>(KeyCode::Count)] = {};
  // Key transitions since the last frame, oldest first. Each frame takes at
  // most one real transition per key from here, so a press and release
  // between two frames is a press in one frame and a release in the next.
  std::deque<KeyEvent> keyEvents;
  void QueueKey(KeyCode key, bool down) { keyEvents.push_back({key, down}); }
  std::string typedText;  // text typed since the last frame; cleared once read
  float scrollDelta = 0;
};

// Something that moves the raw state on by one frame (a script, the bot).
class InputDriver {
 public:
  virtual ~InputDriver() = default;
  virtual void Sample(RawInput& raw) = 0;
};

// The state for this frame, computed once at its start.
class InputState {
 public:
  void BeginFrame(RawInput& raw);

  bool GetMouseButton(int button) const { return Valid(button) && held_[button]; }
  bool GetMouseButtonDown(int button) const { return Valid(button) && down_[button]; }
  bool GetMouseButtonUp(int button) const { return Valid(button) && up_[button]; }
  Vector3 mousePosition() const { return {mouse_.x, mouse_.y, 0}; }
  Vector2 mousePosition2() const { return mouse_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_.at(index); }
  const std::vector<Touch>& touches() const { return touches_; }
  bool GetKey(KeyCode key) const { return keys_[static_cast<int>(key)]; }
  bool GetKeyDown(KeyCode key) const { return keysDown_[static_cast<int>(key)]; }
  bool GetKeyUp(KeyCode key) const { return keysUp_[static_cast<int>(key)]; }
  const std::string& inputString() const { return text_; }
  float scrollDelta() const { return scroll_; }
  // True in the frame the back action (Esc) was pressed.
  bool backPressed() const { return GetKeyDown(KeyCode::Escape); }

 private:
  static bool Valid(int b) { return b >= 0 && b < 3; }
  bool held_[3] = {}, down_[3] = {}, up_[3] = {};
  Vector2 mouse_{0, 0};
  Vector2 prevMouse_{0, 0};
  std::vector<Touch> touches_;
  std::vector<RawTouch> prevTouches_;
  bool keys_[static_cast<int>(KeyCode::Count)] = {};
  bool keysDown_[static_cast<int>(KeyCode::Count)] = {};
  bool keysUp_[static_cast<int>(KeyCode::Count)] = {};
  std::string text_;
  float scroll_ = 0;
};

// Scripted finger: queued steps, one applied per frame. Tests and --script use it.
class ScriptedInput : public InputDriver {
 public:
  void Press(Vector2 position);                   // finger down at a point
  void MoveTo(Vector2 position, int frames = 1);  // finger (down or up) moves there
  void Release();                                 // finger up where it is
  void ReleaseAt(Vector2 position);               // finger up at a point (it moved as it lifted)
  void Tap(Vector2 position);                     // press, then release the next frame
  // Press at the first point, move along the path over `frames`, release at the end.
  void Drag(const std::vector<Vector2>& path, int frames);
  void Hold(int frames);       // keep the state for this many frames
  void PressKey(KeyCode key);  // key down for one frame, then up
  void Type(std::string text);

  bool idle() const { return steps_.empty(); }
  // Nothing is queued beyond what this frame's Sample applies.
  bool endsThisFrame() const {
    return steps_.empty() || (steps_.size() == 1 && stepFrame_ + 1 >= steps_.front().frames);
  }
  size_t pendingSteps() const { return steps_.size(); }  // queued actions, a move or hold is one
  Vector2 position() const { return last_; }
  bool down() const { return lastDown_; }
  void Clear() {
    steps_.clear();
    stepFrame_ = 0;
  }

  void Sample(RawInput& raw) override;

 private:
  // One action; a move or a hold spans `frames` frames and is worked out frame
  // by frame, so a long one costs no memory.
  struct Step {
    Vector2 from{0, 0};
    Vector2 position{0, 0};  // where the finger is at the action's last frame
    int frames = 1;
    bool down = false;
    KeyCode key = KeyCode::None;
    bool keyDown = false;
    std::string text;
  };
  void Push(Vector2 position, bool down);
  std::deque<Step> steps_;
  int stepFrame_ = 0;  // frames of the front step already applied
  Vector2 last_{0, 0};
  bool lastDown_ = false;
  KeyCode heldKey_ = KeyCode::None;
};

}  // namespace engine
