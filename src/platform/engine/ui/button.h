// A button: a click on it, while interactable, calls onClick.
#pragma once

#include "platform/engine/ui/selectable.h"
#include "platform/engine/ui/ui_event.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
 public:
  UIEvent<> onClick;

  void OnPointerClick(const PointerEventData& eventData) override;
  // What a click does: onClick when active and interactable.
  void Press();
};

}  // namespace engine::ui
