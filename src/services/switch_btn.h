// A two-picture toggle button (on / off) that reports every change.
#pragma once

#include <functional>

#include "platform/engine/engine.h"
#include "platform/engine/sprite.h"

namespace engine::ui {
class Image;
}

namespace ember {

class SwitchBtn : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> Graphic;  // the picture that switches
  engine::SpritePtr SpriteSwitchOn, SpriteSwitchOff;
  bool isOn = false;
  std::function<void(bool)> callback;  // told the new state on every SetSwitch

  void SetSwitch(bool on);
  void ChangleSwitch();  // bound to the button: flips the state

  void Start() override { SetSwitch(isOn); }
};

}  // namespace ember
