/*
 * Routes pointer clicks and direct calls through one interactable check before listeners run.
 */
#include "platform/engine/ui/button.h"

namespace engine::ui {

void Button::OnPointerClick(const PointerEventData&) {
  Press();
}

void Button::Press() {
  if (!IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace engine::ui
