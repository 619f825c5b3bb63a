// The level tables the grill stage builds its scenery from, and what it does
// when one is damaged: a table that cannot serve the level (missing, empty,
// header only, lines naming sceneries or seasoning tools that do not exist) is
// replaced by the table shipped with the game, compiled in, or by the nearest
// line that can serve, with one warning.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "flow/csv_util.h"

namespace grill {

// The text of a table shipped with the game ("Levels", "VipLevels"), as it was
// when the game was built; empty for any other name.
std::string_view BuiltInLevelTable(std::string_view name);

// Whether a line's cells can build a level.
using LineCheck = std::function<bool(const std::vector<std::string>& cells)>;

struct LevelLineChoice {
  std::vector<std::string> cells;  // the line to build (empty only when nothing can serve)
  std::string warning;             // what was wrong and what serves instead; empty when fine
};

// The table `held` (its resource `name`; null when it could not be read at
// all) serves `level` when its line for it passes `usable`. Otherwise the
// built-in table of `builtInName` serves: its line for the level, else the
// nearest usable line of `held`, else the built-in table's nearest.
LevelLineChoice ChooseLevelLine(const CsvTable* held, std::string_view name,
                                std::string_view builtInName, int level, const LineCheck& usable);

// The level number of a key "level 12", or 0 when the key is not of that form.
int LevelOfKey(std::string_view key);

// Levels of the table: its lines minus the header, or the built-in table's
// when no line of it can serve (so a damaged table does not send the player
// back to level 1).
int TotalLevelOf(const CsvTable* held, std::string_view builtInName, const LineCheck& usable);

}  // namespace grill
