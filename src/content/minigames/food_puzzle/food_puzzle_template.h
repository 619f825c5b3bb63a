// The food puzzle's process object: the controller, the puzzle in its
// fridge, the camera and its stations, the touch source and the puzzle's
// screen layers, registered under the sequencer's path.
#pragma once

namespace ember::content {

// Registers the foods, the levels and the process template.
void RegisterFoodPuzzleContent();

}  // namespace ember::content
