// Window focus and minimising as the game sees them: focus changes go to
// OnApplicationFocus; the app pauses (OnApplicationPause(true), no world steps)
// while minimised, and while unfocused when pausing on focus loss is on; sound
// can be muted while unfocused. Kept apart from SDL so it is tested headless.
#pragma once

#include <functional>

#include "platform/engine/world.h"

namespace engine {

class AppFocus {
 public:
  AppFocus(World& world, bool pauseOnFocusLoss, bool muteWhenUnfocused,
           std::function<void(bool muted)> onMuteChanged)
      : world_(world),
        pauseOnFocusLoss_(pauseOnFocusLoss),
        muteWhenUnfocused_(muteWhenUnfocused),
        onMuteChanged_(std::move(onMuteChanged)) {}

  // Each returns true when the app has just come back from a pause (the time
  // away must not count as a frame step).
  bool SetFocused(bool focused);
  bool SetMinimised(bool minimised);
  // Never pause (screenshot runs: an offscreen window has no focus to lose).
  void SetPausable(bool pausable) { pausable_ = pausable; }

  bool focused() const { return focused_; }
  bool paused() const { return paused_; }
  bool muted() const { return muted_; }

 private:
  bool UpdatePause();

  World& world_;
  bool pauseOnFocusLoss_;
  bool muteWhenUnfocused_;
  std::function<void(bool)> onMuteChanged_;
  bool pausable_ = true;
  bool focused_ = true, minimised_ = false, paused_ = false, muted_ = false;
};

}  // namespace engine
