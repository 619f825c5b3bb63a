// The haptic kinds a kitchen mini-game plays when it picks a food up, puts it
// down and finishes.
#pragma once

#include "platform/services/haptics.h"

namespace ember::MiniGame {

struct MiniGameHapticConfig {
  services::HapticKind getFood = services::HapticKind::MediumImpact;
  services::HapticKind putFood = services::HapticKind::MediumImpact;
  services::HapticKind finish = services::HapticKind::Success;
};

}  // namespace ember::MiniGame
