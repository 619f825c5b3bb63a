/*
 * Decides whether a widget can be used and which tint its graphic shows. Pointer events only set
 * or clear the pressed flag; LateUpdate turns that flag and the interactable state into a tint.
 */
#include "platform/engine/ui/selectable.h"

#include "platform/engine/game_object.h"
#include "platform/engine/ui/canvas_group.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && GroupsInteractable(gameObject());
}

Graphic* Selectable::graphic() const {
  if (targetGraphic) return targetGraphic.get();
  return GetComponent<Graphic>();
}

Color Selectable::CurrentTint() const {
  if (transition != Transition::ColorTint) return Color::White();
  // Disabled wins over pressed, so a widget switched off in mid-press takes the disabled colour.
  Color c = !IsInteractable() ? colors.disabledColor
            : pressed_        ? colors.pressedColor
                              : colors.normalColor;
  return c * colors.colorMultiplier;
}

void Selectable::OnPointerDown(const PointerEventData&) {
  if (IsInteractable()) pressed_ = true;
}

void Selectable::OnPointerUp(const PointerEventData&) {
  // Cleared even when not interactable, so no press sticks.
  pressed_ = false;
}

void Selectable::LateUpdate() {
  if (Graphic* g = graphic()) g->SetTint(CurrentTint());
}

void Selectable::OnDisable() {
  pressed_ = false;
  // A disabled widget shows its disabled look while its graphic is still drawn.
  if (Graphic* g = graphic()) g->SetTint(CurrentTint());
}

}  // namespace engine::ui
