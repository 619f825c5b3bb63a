#include "content/minigames/minigames_content.h"

#include "content/minigames/food_puzzle/food_puzzle_template.h"

namespace ember::content {

// One line per mini-game: each registers its process template under the
// sequencer's path for it, and its models.
void RegisterMiniGameContent() {
  RegisterFoodPuzzleContent();
}

}  // namespace ember::content
