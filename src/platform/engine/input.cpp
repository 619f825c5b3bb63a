/*
 * Turns raw device state into one snapshot per frame, and plays queued finger, key and text
 * actions into that same raw state. A driver's Sample has to run before BeginFrame for its step to
 * count in that frame. BeginFrame then compares the raw state with what it kept from its previous
 * call to find presses, releases and touch phases, so a second call in the same frame would wipe
 * out the press and release flags. Text, scroll and applied key events are consumed, while
 * buttons, positions and fingers stay until someone changes them.
 */
#include "platform/engine/input.h"

#include <algorithm>
#include <iterator>

namespace engine {

namespace {

// Indexed by the numeric value of KeyCode, so the order has to follow the enum; the check below
// compares only the counts, and two swapped names would still compile.
constexpr std::string_view kKeyNames[] = {
    "",          "Escape",     "Return",  "Space",     "Backspace", "Tab",       "Delete",
    "LeftArrow", "RightArrow", "UpArrow", "DownArrow", "LeftAlt",   "LeftShift", "LeftControl",
    "F1",        "F2",         "F3",      "F11",       "A",         "B",         "C",
    "D",         "E",          "F",       "G",         "H",         "I",         "J",
    "K",         "L",          "M",       "N",         "O",         "P",         "Q",
    "R",         "S",          "T",       "U",         "V",         "W",         "X",
    "Y",         "Z",          "Alpha0",  "Alpha1",    "Alpha2",    "Alpha3",    "Alpha4",
    "Alpha5",    "Alpha6",     "Alpha7",  "Alpha8",    "Alpha9"};
static_assert(std::size(kKeyNames) == static_cast<size_t>(KeyCode::Count),
              "every key code has a name");

// Moves queued key transitions into the key state: for each key the first one
// that changes it applies now, and whatever follows for that key waits for the
// next frames; transitions that change nothing are dropped.
void ApplyKeyEvents(RawInput& raw) {
  if (raw.keyEvents.empty()) return;
  bool changed[static_cast<int>(KeyCode::Count)] = {};
  std::deque<KeyEvent> later;
  for (const KeyEvent& e : raw.keyEvents) {
    int k = static_cast<int>(e.key);
    if (k <= 0 || k >= static_cast<int>(KeyCode::Count)) continue;
    // Once a key has changed, its remaining events wait in order, repeats included. With A up and
    // down, down, up queued, this frame applies the first down; the next frame drops the repeat
    // and applies the up.
    if (changed[k]) {
      later.push_back(e);
    } else if (raw.keys[k] != e.down) {
      raw.keys[k] = e.down;
      changed[k] = true;
    }
  }
  raw.keyEvents = std::move(later);
}

}  // namespace

std::string_view KeyName(KeyCode key) {
  int k = static_cast<int>(key);
  return k > 0 && k < static_cast<int>(KeyCode::Count) ? kKeyNames[k] : std::string_view();
}

KeyCode KeyFromName(std::string_view name) {
  for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k)
    if (kKeyNames[k] == name) return static_cast<KeyCode>(k);
  return KeyCode::None;
}

void InputState::BeginFrame(RawInput& raw) {
  prevMouse_ = mouse_;
  mouse_ = raw.mousePosition;
  for (int b = 0; b < 3; ++b) {
    bool now = raw.mouseButtons[b];
    down_[b] = now && !held_[b];
    up_[b] = !now && held_[b];
    held_[b] = now;
  }
  ApplyKeyEvents(raw);
  for (int k = 0; k < static_cast<int>(KeyCode::Count); ++k) {
    bool now = raw.keys[k];
    keysDown_[k] = now && !keys_[k];
    keysUp_[k] = !now && keys_[k];
    keys_[k] = now;
  }
  text_ = std::move(raw.typedText);
  // A moved-from string has unspecified content, so it is cleared explicitly to keep old text from
  // being read again.
  raw.typedText.clear();
  scroll_ = raw.scrollDelta;
  raw.scrollDelta = 0;

  touches_.clear();
  // The mouse's left button is finger 0.
  if (held_[0] || up_[0]) {
    Touch t;
    t.fingerId = 0;
    t.position = mouse_;
    // The pointer may have travelled with the button up; a new touch starts at zero so that travel
    // isn't taken for a drag.
    t.deltaPosition = down_[0] ? Vector2(0, 0) : mouse_ - prevMouse_;
    if (down_[0])
      t.phase = TouchPhase::Began;
    else if (up_[0])
      t.phase = TouchPhase::Ended;
    else
      t.phase = glm::length(t.deltaPosition) > 0.0f ? TouchPhase::Moved : TouchPhase::Stationary;
    touches_.push_back(t);
  }
  for (const RawTouch& now : raw.touches) {
    auto prev = std::find_if(prevTouches_.begin(), prevTouches_.end(),
                             [&](const RawTouch& p) { return p.fingerId == now.fingerId; });
    Touch t;
    t.fingerId = now.fingerId;
    t.position = now.position;
    if (prev == prevTouches_.end()) {
      t.phase = TouchPhase::Began;
    } else {
      t.deltaPosition = now.position - prev->position;
      t.phase = glm::length(t.deltaPosition) > 0.0f ? TouchPhase::Moved : TouchPhase::Stationary;
    }
    touches_.push_back(t);
  }
  // A finger gone from the new list is reported once more, as Ended at its last known position;
  // replacing prevTouches_ afterwards keeps it from ending twice.
  for (const RawTouch& old : prevTouches_) {
    bool still = std::any_of(raw.touches.begin(), raw.touches.end(),
                             [&](const RawTouch& n) { return n.fingerId == old.fingerId; });
    if (!still) {
      Touch t;
      t.fingerId = old.fingerId;
      t.position = old.position;
      t.phase = TouchPhase::Ended;
      touches_.push_back(t);
    }
  }
  prevTouches_ = raw.touches;
}

void ScriptedInput::Push(Vector2 position, bool down) {
  Step s;
  s.from = position;
  s.position = position;
  s.down = down;
  steps_.push_back(s);
  last_ = position;
  lastDown_ = down;
}

void ScriptedInput::Press(Vector2 position) {
  Push(position, true);
}

void ScriptedInput::MoveTo(Vector2 position, int frames) {
  Step s;
  s.from = last_;
  s.position = position;
  s.frames = std::max(frames, 1);
  s.down = lastDown_;
  steps_.push_back(s);
  last_ = position;
}

void ScriptedInput::Release() {
  Push(last_, false);
}

void ScriptedInput::ReleaseAt(Vector2 position) {
  Push(position, false);
}

void ScriptedInput::Tap(Vector2 position) {
  Push(position, true);
  Push(position, false);
}

void ScriptedInput::Drag(const std::vector<Vector2>& path, int frames) {
  if (path.empty()) return;
  Press(path.front());
  if (path.size() > 1) {
    // Spread the frames over the path by length so the speed is even.
    std::vector<float> cumulative{0.0f};
    for (size_t i = 1; i < path.size(); ++i)
      cumulative.push_back(cumulative.back() + glm::length(path[i] - path[i - 1]));
    float total = cumulative.back();
    frames = std::max(frames, 1);
    size_t seg = 1;
    for (int f = 1; f <= frames; ++f) {
      // The distance covered by frame f. For (0,0), (30,0), (30,10) over 4 frames the lengths add
      // up to 0, 30, 40, so d is 10, 20, 30, 40: three frames on the first segment, then seg moves
      // on and the last lands on (30,10). A segment of no length takes t = 1, which avoids
      // dividing by zero.
      float d = total * f / frames;
      while (seg + 1 < path.size() && cumulative[seg] < d) ++seg;
      float segLen = cumulative[seg] - cumulative[seg - 1];
      float t = segLen > 0 ? (d - cumulative[seg - 1]) / segLen : 1.0f;
      Push(path[seg - 1] + (path[seg] - path[seg - 1]) * std::clamp(t, 0.0f, 1.0f), true);
    }
  }
  Release();
}

void ScriptedInput::Hold(int frames) {
  if (frames <= 0) return;
  Push(last_, lastDown_);
  steps_.back().frames = frames;
}

void ScriptedInput::PressKey(KeyCode key) {
  Step down;
  down.position = last_;
  down.down = lastDown_;
  down.key = key;
  down.keyDown = true;
  steps_.push_back(down);
  Step up = down;
  up.keyDown = false;
  steps_.push_back(up);
}

void ScriptedInput::Type(std::string text) {
  Step s;
  s.position = last_;
  s.down = lastDown_;
  s.text = std::move(text);
  steps_.push_back(s);
}

void ScriptedInput::Sample(RawInput& raw) {
  // With nothing queued the raw state stays as the last step left it, so a finger pressed and not
  // released remains down.
  if (steps_.empty()) return;
  Step& s = steps_.front();
  // Counting before interpolating makes the first frame move already: 0 to 40 over 4 frames gives
  // 10, 20, 30, 40.
  ++stepFrame_;
  raw.mousePosition = stepFrame_ >= s.frames
                          ? s.position
                          : s.from + (s.position - s.from) * (float(stepFrame_) / s.frames);
  raw.mouseButtons[0] = s.down;
  if (stepFrame_ == 1) {
    if (s.key != KeyCode::None) raw.keys[static_cast<int>(s.key)] = s.keyDown;
    if (!s.text.empty()) raw.typedText += s.text;
  }
  // Comes last because s refers to the front step and dangles once it is popped.
  if (stepFrame_ >= s.frames) {
    steps_.pop_front();
    stepFrame_ = 0;
  }
}

}  // namespace engine
