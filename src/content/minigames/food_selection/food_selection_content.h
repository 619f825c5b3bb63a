// Food selection's content: the process template the sequencer creates and
// its tray layouts.
#pragma once

#include <string>

namespace ember::content {

inline constexpr int kFoodSelectionLayoutCount = 5;

// "FoodSelection/Trays/Tray" + n.
std::string FoodSelectionTrayPath(int level);

void RegisterFoodSelectionContent();

}  // namespace ember::content
