// Cutting food's content: the process template the sequencer creates, its 15
// levels, the foods it can lay out and the knives of the store.
#pragma once

#include <string>

namespace ember::content {

inline constexpr int kCutFoodLevelCount = 15;

// "CutFood/Levels/Level" + n.
std::string CutFoodLevelPath(int level);
// "CutFood/Foods/" + the food's name.
std::string CutFoodFoodPath(const std::string& food);

void RegisterCuttingFoodContent();

}  // namespace ember::content
