/*
 * Finds the table line a level is built from, falling back from the loaded table to the
 * compiled-in one and then to nearby levels. ChooseLevelLine tries exact keys first and takes
 * substitutes from NearestUsable, while TotalLevelOf decides which table gives the level count.
 * Both accept a line only if it passes the caller's check.
 */
#include "grill/level_table.h"

#include <charconv>
#include <climits>
#include <map>

#include "grill/grill_rules.h"
#include "platform/engine/log.h"

namespace grill {
namespace {

const CsvTable& BuiltIn(std::string_view name) {
  // Each table is parsed on first use and kept for later calls. Returned references stay valid as
  // more are added, because a std::map does not move its elements. Calls must come from one thread
  // at a time.
  static std::map<std::string, CsvTable, std::less<>> tables;
  auto it = tables.find(name);
  if (it == tables.end()) {
    it = tables.emplace(std::string(name), CsvTable{}).first;
    it->second.parseText(BuiltInLevelTable(name));
  }
  return it->second;
}

bool Serves(const CsvTable& table, int level, const LineCheck& usable) {
  const std::vector<std::string>* line = table.find(LevelKey(level));
  return line && usable(*line);
}

// The usable line whose level is closest to `level` (the lower one on a tie),
// with its level in `found`; null when none. The line is taken by its place,
// not looked up again: "level 05" reads as level 5 but is not the key "level 5".
const std::vector<std::string>* NearestUsable(const CsvTable& table, int level,
                                              const LineCheck& usable, int& found) {
  const std::vector<std::string>* best = nullptr;
  long long bestDistance = LLONG_MAX;
  for (size_t i = 0; i < table.listKeys.size(); ++i) {
    int n = LevelOfKey(table.listKeys[i]);
    if (n <= 0 || !usable(table.ListData[i])) continue;
    long long distance = std::llabs(static_cast<long long>(n) - level);
    if (distance < bestDistance || (distance == bestDistance && n < found)) {
      best = &table.ListData[i];
      found = n;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace

int LevelOfKey(std::string_view key) {
  constexpr std::string_view kPrefix = "level ";
  if (key.substr(0, kPrefix.size()) != kPrefix) return 0;
  std::string_view digits = key.substr(kPrefix.size());
  int n = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // The whole rest of the key must be a positive int: "level 12a", "level -3", an empty rest and a
  // number too large for int all give 0.
  return ec == std::errc() && end == digits.data() + digits.size() && n > 0 ? n : 0;
}

int TotalLevelOf(const CsvTable* held, std::string_view builtInName, const LineCheck& usable) {
  int found = 0;
  // One usable line is enough to use this table's own count. Level 1 is just a starting point for
  // the search, as only its success matters.
  if (held && NearestUsable(*held, 1, usable, found)) return held->getLevelCount();
  return BuiltIn(builtInName).getLevelCount();
}

LevelLineChoice ChooseLevelLine(const CsvTable* held, std::string_view name,
                                std::string_view builtInName, int level, const LineCheck& usable) {
  LevelLineChoice choice;
  const std::vector<std::string>* line = held ? held->find(LevelKey(level)) : nullptr;
  if (line && usable(*line)) {
    choice.cells = *line;
    return choice;
  }
  std::string problem = !held   ? "cannot be read"
                        : !line ? engine::Str("has no line for level ", level)
                                : engine::Str(
                                      "names a scenery or seasoning that does not exist "
                                      "on its line for level ",
                                      level);
  std::string what = engine::Str("Level table '", name, "' ", problem, "; ");
  const CsvTable& builtIn = BuiltIn(builtInName);
  int nearHeld = 0, nearBuiltIn = 0;
  const std::vector<std::string>* heldLine =
      held ? NearestUsable(*held, level, usable, nearHeld) : nullptr;
  const std::vector<std::string>* builtInLine = NearestUsable(builtIn, level, usable, nearBuiltIn);
  if (Serves(builtIn, level, usable)) {
    choice.cells = *builtIn.find(LevelKey(level));
    choice.warning =
        what + engine::Str("level ", level, " comes from the table built into the game");
  } else if (heldLine) {
    choice.cells = *heldLine;
    choice.warning = what + engine::Str("its line for level ", nearHeld, " serves instead");
  } else if (builtInLine) {
    choice.cells = *builtInLine;
    choice.warning =
        what + engine::Str("the built-in line for level ", nearBuiltIn, " serves instead");
  } else {
    choice.warning = what + "and no line can serve";
  }
  return choice;
}

}  // namespace grill
