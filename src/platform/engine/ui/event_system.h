// Delivers pointer events to UI elements each frame (before Update): down, up,
// click (down and up on the same object) and drags, to the topmost ray-cast
// target; moves typed text into the focused input field.
#pragma once

#include <map>
#include <vector>

#include "platform/engine/ui/pointer_events.h"
#include "platform/engine/world.h"

namespace engine::ui {

class Canvas;
class Graphic;

struct RaycastResult {
  GameObject* gameObject = nullptr;  // the graphic's object
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
};

class EventSystem : public System {
 public:
  static constexpr SystemPhase kPhase = SystemPhase::EarlyUpdate;

  bool enabled = true;            // false: no pointer events at all
  float pixelDragThreshold = 10;  // pixels a press must move before a drag begins

  void Tick(World& world) override;

  // Every ray-cast target under a screen point, topmost first: active, enabled,
  // raycastTarget, on a canvas that receives events, not under a group that
  // blocks ray casts off.
  std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
  GameObject* RaycastTop(Vector2 screenPoint);

  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(GameObject* go);

  // The event system of the current world (null before any canvas exists).
  static EventSystem* current();
  // Whether the pointer is over a UI target: -1 the mouse, else that finger id
  // (a finger not on the screen is over nothing).
  static bool IsPointerOverGameObject(int pointerId = -1);
  // Whether this finger's latest press began over a UI target (0 is the mouse).
  // It holds until the next press, so on the frame the finger lifts it still
  // tells that the whole touch belonged to the UI and never to the play.
  static bool PressStartedOverUI(int pointerId = 0);

 private:
  struct PointerState {
    PointerEventData data;
    Ref<GameObject> press;        // the object holding the press
    Ref<GameObject> clickTarget;  // the click handler found at down
    Ref<GameObject> drag;
    bool active = false;
  };
  void ProcessTouch(World& world, const Touch& touch);
  void Press(PointerState& state, Vector2 position);
  void Release(PointerState& state, Vector2 position, bool allowClick);
  void Drag(PointerState& state);

  std::map<int, PointerState> pointers_;
  std::map<int, bool> pressOverUI_;  // by finger, kept after the release
  Ref<GameObject> selected_;
};

}  // namespace engine::ui
