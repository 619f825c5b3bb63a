#include "content/minigames/minigames_content.h"

#include "content/minigames/cash_register/register_template.h"
#include "content/minigames/cutting_food/cutting_food_content.h"
#include "content/minigames/food_puzzle/food_puzzle_template.h"
#include "content/minigames/food_selection/food_selection_content.h"
#include "content/minigames/knife_sharpening/knife_sharpening_template.h"
#include "content/minigames/pouring_water/pouring_water_template.h"
#include "content/minigames/table_cleaning/table_cleaning_content.h"
#include "content/minigames/washing_up/washing_up_content.h"

namespace ember::content {

// One line per mini-game: each registers its process template under the
// sequencer's path for it, and its models.
void RegisterMiniGameContent() {
  RegisterCashRegisterContent();
  RegisterKnifeSharpening();
  RegisterPouringWater();
  RegisterFoodPuzzleContent();
  RegisterWashingUp();
  RegisterTableCleaning();
  RegisterCuttingFoodContent();
  RegisterFoodSelectionContent();
}

}  // namespace ember::content
