// Esc as the phone's back button, one per play scene: it closes the topmost
// panel that has a close, opens the settings during a level (which pauses
// play), and on the start screen with nothing open asks whether to quit.
#pragma once

#include "platform/engine/engine.h"

namespace ember {

class msgbox;

class BackButton : public engine::Component {
 public:
  engine::Ref<msgbox> QuitDialog;  // the start screen's yes/no dialog; null in a level
  bool inLevel = false;            // a level: Esc with nothing open opens the settings

  void Update() override;
  // What one press of back does now; false when it did nothing.
  bool Back();
};

}  // namespace ember
