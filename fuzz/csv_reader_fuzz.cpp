// The CSV table reader and the level-table choice made from what it read.
#include "flow/csv_util.h"
#include "fuzz_target.h"
#include "grill/grill_rules.h"
#include "grill/level_table.h"
#include "platform/engine/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The comma expression runs once, at the first input, and leaves the console off for the later
  // ones.
  static bool quiet = (engine::Debug::SetConsoleEnabled(false), true);
  (void)quiet;
  CsvTable table;
  table.parseText(AsText(data, size));
  // Keys and rows are parallel lists, one key to each row.
  if (table.listKeys.size() != table.ListData.size()) __builtin_trap();
  // The results of these lookups are dropped: they are run only to bring out a crash.
  table.find("level 1");
  table.find("");
  auto usable = [](const std::vector<std::string>& cells) {
    return cells.size() >= 2 && !cells[0].empty();
  };
  for (int level : {1, 2, 25, 1000}) {
    grill::LevelLineChoice choice =
        grill::ChooseLevelLine(&table, "Levels", "Levels", level, usable);
    // A choice without cells must say why in its warning.
    if (choice.cells.empty() && choice.warning.empty()) __builtin_trap();
  }
  grill::TotalLevelOf(&table, "VipLevels", usable);
  for (const std::string& key : table.listKeys) grill::LevelOfKey(key);
  for (const auto& cells : table.ListData)
    for (const std::string& cell : cells) {
      grill::TemplateNameFromCell(cell);
      grill::BurnerNameFromCell(cell);
    }
  return 0;
}
