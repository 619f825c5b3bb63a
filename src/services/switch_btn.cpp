/*
 * Shows a switch's state by its picture and reports it through the callback; ChangleSwitch flips
 * it first.
 */
#include "services/switch_btn.h"

#include "platform/engine/ui/image.h"

namespace ember {

void SwitchBtn::SetSwitch(bool on) {
  if (Graphic) Graphic->sprite = on ? SpriteSwitchOn : SpriteSwitchOff;
  if (callback) callback(on);
}

void SwitchBtn::ChangleSwitch() {
  isOn = !isOn;
  SetSwitch(isOn);
}

}  // namespace ember
