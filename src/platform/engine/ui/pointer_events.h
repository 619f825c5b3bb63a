// What the event system tells components about the pointer. A component takes
// part by implementing one of these interfaces next to Component:
//   class PlayArea : public Component, public ui::IPointerDownHandler { ... };
// Events go to the first object, from the hit graphic upwards, that has a handler
// of that kind; every such handler on that object is called.
#pragma once

#include "platform/engine/math.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

struct PointerEventData {
  int pointerId = 0;                      // finger id; the mouse is finger 0
  Vector2 position{0, 0};                 // screen pixels, origin bottom left
  Vector2 delta{0, 0};                    // since the previous frame
  Vector2 pressPosition{0, 0};            // where the pointer went down
  GameObject* pointerEnter = nullptr;     // the graphic's object under the pointer now
  GameObject* pointerPress = nullptr;     // the object that took the press (down or click handler)
  GameObject* pointerDrag = nullptr;      // the object that takes drag events
  GameObject* rawPointerPress = nullptr;  // the object the press hit, handler or not
  bool dragging = false;
  bool eligibleForClick = false;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};
// Down and up on the same object.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& eventData) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};

}  // namespace engine::ui
