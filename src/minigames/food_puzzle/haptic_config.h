// Which haptic the puzzle plays when a food is picked up, when it is put
// down and when a shelf is complete.
#pragma once

#include "platform/services/haptics.h"

namespace ember::MiniGame {

struct MiniGameHapticConfig {
  services::HapticKind getFood = services::HapticKind::MediumImpact;
  services::HapticKind putFood = services::HapticKind::MediumImpact;
  services::HapticKind finish = services::HapticKind::Success;
};

// Plays a haptic when the player's vibration switch is on.
void PlayHaptic(services::HapticKind kind);

}  // namespace ember::MiniGame
