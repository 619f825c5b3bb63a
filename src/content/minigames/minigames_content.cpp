#include "content/minigames/minigames_content.h"

namespace ember::content {

// One line per mini-game: each registers its process template under the
// sequencer's path for it, and its models.
void RegisterMiniGameContent() {}

}  // namespace ember::content
