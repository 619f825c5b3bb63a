/*
 * Turns window events into focus, mute and pause notices, sent only on a change; both setters end
 * in UpdatePause, which derives one pause state from their flags.
 */
#include "platform/backend/sdl_gl/app_focus.h"

namespace engine {

bool AppFocus::SetFocused(bool focused) {
  if (focused == focused_) return false;
  focused_ = focused;
  world_.MakeCurrent();
  world_.SendApplicationFocus(focused);
  if (muteWhenUnfocused_ && muted_ == focused) {
    muted_ = !focused;
    if (onMuteChanged_) onMuteChanged_(muted_);
  }
  return UpdatePause();
}

bool AppFocus::SetMinimised(bool minimised) {
  if (minimised == minimised_) return false;
  minimised_ = minimised;
  return UpdatePause();
}

bool AppFocus::UpdatePause() {
  bool pause = pausable_ && (minimised_ || (!focused_ && pauseOnFocusLoss_));
  if (pause == paused_) return false;
  paused_ = pause;
  world_.MakeCurrent();
  world_.SendApplicationPause(pause);
  // Entering a pause is a change too, but answers false.
  return !pause;
}

}  // namespace engine
