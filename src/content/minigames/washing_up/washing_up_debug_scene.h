// The stand-alone washing-up scene "WashingUpScene": the washing-up mini-game
// on its own, with the level stepper over it. Reached from the tuning panel.
#pragma once

namespace ember::content {

void RegisterWashingUpDebugScene();

}  // namespace ember::content
