// The kitchen mini-games' templates and models, registered at boot.
#pragma once

namespace ember::content {

// Registers every mini-game's process template (replacing its stand-in).
void RegisterMiniGameContent();

}  // namespace ember::content
