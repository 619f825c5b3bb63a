// The pouring-water process: a kitchen table seen from the front, the water
// pitcher on its pivot, the glass, the stream, and the bar, hint and retry
// panel on their own canvas.
#pragma once

namespace ember::content {

// Registers the process template under the sequencer's path for it.
void RegisterPouringWater();

}  // namespace ember::content
