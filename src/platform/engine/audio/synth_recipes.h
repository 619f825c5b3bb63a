// Ready-made sounds built with the synthesis kit; examples for the game's own
// sound set, and usable as they are.
#pragma once

#include <vector>

#include "platform/engine/audio/synth.h"

namespace engine::synth {

AudioClipPtr CoinChime();                // two bright notes, a short shimmer
AudioClipPtr FlameLoop(float seconds);   // a burner's roar; loops seamlessly
AudioClipPtr SizzleLoop(float seconds);  // fat on a hot griddle; loops seamlessly
AudioClipPtr Pop();                      // a quick bubble pop
AudioClipPtr Bell();                     // a counter bell "ding"
AudioClipPtr Click();                    // a UI tap
// Notes as MIDI numbers, each `noteSeconds` long, on a soft triangle voice;
// a negative number is a rest.
AudioClipPtr Jingle(std::string name, const std::vector<float>& notes, float noteSeconds);

}  // namespace engine::synth
