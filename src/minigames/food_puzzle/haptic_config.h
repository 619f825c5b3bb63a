// The haptic kinds the puzzle plays (picked up, put down, shelf complete) are
// the kitchen mini-games' own; this adds the call that plays one.
#pragma once

#include "minigames/common/mini_game_haptic_config.h"
#include "platform/services/haptics.h"

namespace ember::MiniGame {

// Plays a haptic when the player's vibration switch is on.
void PlayHaptic(services::HapticKind kind);

}  // namespace ember::MiniGame
