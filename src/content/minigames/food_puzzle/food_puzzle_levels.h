// The puzzle's levels: ten normal ones (shelves of three) and ten hard ones
// (shelves of four), each a stage template with its shelves, frames and foods.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace ember::content::food_puzzle {

// A level as written: one string per shelf from the top, one letter per
// frame ('A' the first kind of the level, '.' a free frame).
using LevelLayout = std::vector<std::string>;

const std::vector<LevelLayout>& NormalLayouts();
const std::vector<LevelLayout>& HardLayouts();
// The food id a letter of a level's layout stands for: levels rotate through the kinds.
int KindOf(char letter, int levelIndex);

std::string NormalLevelPath(int level);  // 1-based
std::string HardLevelPath(int level);

// Registers every stage template.
void RegisterStageTemplates();

}  // namespace ember::content::food_puzzle
