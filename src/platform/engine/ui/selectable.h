// Base of the widgets the player presses (button, toggle, input field): the
// interactable flag and the colour tint of each state over the target graphic.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/pointer_events.h"

namespace engine::ui {

struct ColorBlock {
  Color normalColor = Color::White();
  Color highlightedColor = Color::Bytes(245, 245, 245);
  Color pressedColor = Color::Bytes(200, 200, 200);
  Color selectedColor = Color::Bytes(245, 245, 245);
  Color disabledColor = Color::Bytes(200, 200, 200, 128);  // greyed and half transparent
  float colorMultiplier = 1;
};

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  enum class Transition { None, ColorTint };

  bool interactable = true;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  Ref<Graphic> targetGraphic;  // null: the Graphic on this object

  // The flag, and no canvas group above turning interaction off, and enabled.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }
  Graphic* graphic() const;
  // The tint for the current state (normal, pressed or disabled).
  Color CurrentTint() const;

  void OnPointerDown(const PointerEventData& eventData) override;
  void OnPointerUp(const PointerEventData& eventData) override;
  void LateUpdate() override;  // applies the tint to the target graphic
  void OnDisable() override;

 private:
  bool pressed_ = false;
};

}  // namespace engine::ui
