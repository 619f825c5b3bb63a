// Draws every UI sprite of the game with the vector kit and registers it (the
// names are in sprite_names.h), plus the customer portraits and the item icons.
#pragma once

namespace ember::content {

// Draws and registers every sprite once per run; later calls do nothing.
void RegisterUISprites();

}  // namespace ember::content
