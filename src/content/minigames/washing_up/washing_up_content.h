// The washing-up mini-game's content: the process template (a kitchen sink
// wall seen from the front, the hose with its pipe, the display), the level
// templates "WashingUp_Levels/Level1".."Level6" and the nozzles.
#pragma once

#include "platform/engine/engine.h"

namespace ember::content {

// Where the washing-up scene stands, away from the restaurant.
inline constexpr engine::Vector3 kWashingUpOrigin{0, 0, 40};
inline constexpr int kWashingUpLevels = 6;

void RegisterWashingUp();

}  // namespace ember::content
