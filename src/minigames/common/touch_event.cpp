/*
 * Turns mouse or touch state into one phase per frame and broadcasts it, with a screen point while
 * the pointer is pressed or moving. Presses that began over the UI are reduced to None before
 * either event fires, so both events agree.
 */
#include "minigames/common/touch_event.h"

#include "platform/engine/ui/event_system.h"

namespace ember {

bool TouchStartedOverUI() {
  // Touch 0 may only be read when there is one.
  if (engine::Input::touchCount() == 0) return false;
  return engine::ui::EventSystem::PressStartedOverUI(engine::Input::GetTouch(0).fingerId);
}

}  // namespace ember

namespace ember::MiniGame {

void TouchEvent::Update() {
  TouchInfo state = isEditor ? EditorInput() : TouchInput();
  // A touch that began over a panel or button never reaches the play: the
  // listeners see no finger until it lifts.
  if (state != TouchInfo::None && TouchStartedOverUI()) state = TouchInfo::None;
  // The position goes out before the phase, so a listener handling Began already has this frame's
  // point. Stationary sends a phase but no point.
  if (state == TouchInfo::Began || state == TouchInfo::Moved)
    OnTouchPosition.Invoke(isEditor ? GetMousePosition() : GetTouchPosition());
  OnTouchEvent.Invoke(state);
}

engine::Vector3 TouchEvent::GetMousePosition() const {
  return engine::Input::mousePosition();
}

TouchEvent::TouchInfo TouchEvent::EditorInput() const {
  // Down is tested before held, so the frame of the press reports Began rather than Moved.
  if (engine::Input::GetMouseButtonDown(0)) return TouchInfo::Began;
  if (engine::Input::GetMouseButton(0)) return TouchInfo::Moved;
  if (engine::Input::GetMouseButtonUp(0)) return TouchInfo::Ended;
  return TouchInfo::None;
}

TouchEvent::TouchInfo TouchEvent::TouchInput() const {
  if (engine::Input::touchCount() == 0) return TouchInfo::None;
  switch (engine::Input::GetTouch(0).phase) {
    case engine::TouchPhase::Began:
      return TouchInfo::Began;
    case engine::TouchPhase::Moved:
      return TouchInfo::Moved;
    case engine::TouchPhase::Stationary:
      return TouchInfo::Stationary;
    case engine::TouchPhase::Ended:
      return TouchInfo::Ended;
    case engine::TouchPhase::Canceled:
      return TouchInfo::Canceled;
  }
  return TouchInfo::None;
}

engine::Vector3 TouchEvent::GetTouchPosition() const {
  if (engine::Input::touchCount() == 0) return {0, 0, 0};
  engine::Vector2 p = engine::Input::GetTouch(0).position;
  return {p.x, p.y, 0};
}

}  // namespace ember::MiniGame
