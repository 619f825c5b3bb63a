// Stand-ins for content that other modules provide: a start screen that starts
// the level on any tap, and processes that hand back after a moment. Each is
// registered only where nothing real is, and a real registration replaces it.
#pragma once

namespace content {

void AddStandInStartScreen();
void RegisterStandInTemplates();

}  // namespace content
