// Pointer events as listener lists, for builders that bind callbacks to an
// element without writing a component (a play area's down and up, say).
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ui/pointer_events.h"
#include "platform/engine/ui/ui_event.h"

namespace engine::ui {

class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
 public:
  UIEvent<const PointerEventData&> onPointerDown;
  UIEvent<const PointerEventData&> onPointerUp;
  UIEvent<const PointerEventData&> onPointerClick;
  UIEvent<const PointerEventData&> onBeginDrag;
  UIEvent<const PointerEventData&> onDrag;
  UIEvent<const PointerEventData&> onEndDrag;

  void OnPointerDown(const PointerEventData& e) override { onPointerDown.Invoke(e); }
  void OnPointerUp(const PointerEventData& e) override { onPointerUp.Invoke(e); }
  void OnPointerClick(const PointerEventData& e) override { onPointerClick.Invoke(e); }
  void OnBeginDrag(const PointerEventData& e) override { onBeginDrag.Invoke(e); }
  void OnDrag(const PointerEventData& e) override { onDrag.Invoke(e); }
  void OnEndDrag(const PointerEventData& e) override { onEndDrag.Invoke(e); }
};

}  // namespace engine::ui
