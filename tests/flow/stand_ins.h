// Stand-ins for the game's content, for tests of the flow alone: a start screen that starts
// the level on any tap, and processes that hand back after a moment. Each is
// registered only where nothing real is, and a real registration replaces it.
#pragma once

#include "platform/engine/resources.h"

namespace content {

void AddStandInStartScreen();
void RegisterStandInTemplates();
// The stand-ins themselves, for tests that want them whatever is registered.
const engine::Template& StandInProcessTemplate();
const engine::Template& StandInStageTemplate();

}  // namespace content
