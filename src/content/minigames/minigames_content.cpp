/*
 * Expands the mini-game table into one build-time check and one builder call per line, so
 * templates are registered in table order.
 */
#include "content/minigames/minigames_content.h"

#include "content/minigames/cash_register/register_template.h"
#include "content/minigames/cutting_food/cutting_food_content.h"
#include "content/minigames/food_puzzle/food_puzzle_template.h"
#include "content/minigames/food_selection/food_selection_content.h"
#include "content/minigames/knife_sharpening/knife_sharpening_template.h"
#include "content/minigames/mini_game_table.h"
#include "content/minigames/pouring_water/pouring_water_template.h"
#include "content/minigames/table_cleaning/table_cleaning_content.h"
#include "content/minigames/washing_up/washing_up_content.h"
#include "flow/process_type.h"

namespace ember::content {

void RegisterMiniGameContent() {
// Each line's type must be a kitchen process of the sequencer.
#define EMBER_REGISTER_MINI_GAME(folder, type, builder, strategy)    \
  static_assert(static_cast<int>(ProcessType::type) < 999, #folder); \
  builder();
  // The strategy column is dropped by the macro, so the bot's factories need no declaration here.
  // A type numbered 999 or above stops the build and names its folder.
  EMBER_MINI_GAMES(EMBER_REGISTER_MINI_GAME)
#undef EMBER_REGISTER_MINI_GAME
}

}  // namespace ember::content
