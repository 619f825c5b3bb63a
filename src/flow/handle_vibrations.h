// Repeated light taps while something is held (hose, knife), and single taps.
// Lives on the persistent sound manager object.
#pragma once

#include "platform/engine/engine.h"

namespace ember {

class HandleVibrations : public engine::Component {
 public:
  static inline engine::Ref<HandleVibrations> instance;

  bool IsStart = false;  // a repetition is running

  // A light tap every `interval` seconds until StopVibration; nothing when one
  // runs already or vibration is off.
  void StartVibration(float interval);
  // The same, ending by itself after `timeout` seconds.
  void StartVibration(float interval, float timeout);
  // Ends the repetition after its current wait.
  void StopVibration();
  // One light tap.
  void Onetime();

  void Awake() override;

 private:
  engine::Task Repeat(float interval);
  engine::Task StopAfter(float timeout);
};

}  // namespace ember
