// Damaged level tables: the level still plays, from the table built into the
// game or the nearest line that can serve, with one warning.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../autoplay/grill_game_fixture.h"
#include "flow/data.h"
#include "grill/level_table.h"
#include "platform/engine/resources.h"

namespace {

autoplay::BotOptions Levels(int n) {
  autoplay::BotOptions o;
  o.levels = n;
  return o;
}

struct Damage {
  const char* what;
  std::string text;
  bool directory = false;  // a directory stands where the table's file was
};

std::vector<Damage> Damages(const std::string& header) {
  using namespace std::string_literals;
  return {
      {"empty", ""},
      {"header only", header + "\n"},
      {"non-numbers", header + "\nlevel one,Steak,SaltGrinder\nlevel 1,17,4.5\nlevel x,,\n"},
      {"unknown sceneries", header + "\nlevel 1,Moon,Cheese\nlevel 2,Steak.prefab\n"},
      {"NUL bytes", "\0\0level 1\0,Steak\0,SaltGrinder\n\0\0\0"s},
      {"a directory", "", true},
  };
}

struct Played {
  int warnings = -1;  // lines that name the table
  std::vector<autoplay::LevelReport> reports;
  int storedLevel = 0;
};

// Plays one level with `table` damaged as `damage` says.
Played PlayWithDamagedTable(const std::string& table, const Damage& damage,
                            const std::function<void()>& prepare) {
  std::filesystem::path assets = engine::Resources::assetsDir();
  std::optional<TempDir> copy;
  if (damage.directory) {
    copy.emplace("ember-assets-copy");
    std::filesystem::copy(assets, *copy, std::filesystem::copy_options::recursive);
    std::filesystem::remove(*copy / (table + ".csv"));
    std::filesystem::create_directories(*copy / (table + ".csv") / "inside");
    engine::Resources::SetAssetsDir(*copy);
  } else {
    engine::Resources::RegisterText(table, damage.text);
  }
  engine::LogCapture log;
  Played played;
  {
    GrillGame game(Levels(1), prepare);
    EXPECT_TRUE(game.PlayLevels(1));
    played.warnings = log.Count("Level table '" + table + "'");
    played.reports = game.bot.reports();
    played.storedLevel = game.Pref("currentLevel", 1);
  }
  engine::Resources::UnregisterText(table);
  engine::Resources::SetAssetsDir(assets);
  return played;
}

TEST(DamagedLevelTable, TheLevelPlaysFromTheBuiltInTable) {
  for (const Damage& damage : Damages("level,scenery,seasoning")) {
    SCOPED_TRACE(damage.what);
    // Level 3 of a player who has come that far: a damaged table must not send
    // them back to level 1 either.
    Played played = PlayWithDamagedTable("Levels", damage, [] { Data::SetCurrentLevel(3); });
    EXPECT_EQ(played.warnings, 1);
    ASSERT_EQ(played.reports.size(), 1u);
    EXPECT_EQ(played.reports[0].level, 3);
    EXPECT_GE(played.reports[0].stars, 2);
    EXPECT_EQ(played.storedLevel, 4);
  }
}

TEST(DamagedLevelTable, TheVipVisitPlaysFromTheBuiltInTable) {
  for (const Damage& damage : Damages("level,scenery,seasoning,burner")) {
    SCOPED_TRACE(damage.what);
    Played played = PlayWithDamagedTable("VipLevels", damage, [] { Data::SetCurrentLevel(5); });
    EXPECT_EQ(played.warnings, 1);
    ASSERT_EQ(played.reports.size(), 1u);
    EXPECT_TRUE(played.reports[0].vip);
    EXPECT_GE(played.reports[0].stars, 2);
  }
}

TEST(DamagedLevelTable, ALineThatCannotServeFallsBackToTheNearestThatCan) {
  CsvTable table;
  table.parseText(
      "level,scenery,seasoning\nlevel 1,Steak,SaltGrinder\nlevel 40,Moon,Salt\n"
      "level 38,Salmon,SaltGrinder\nlevel 90,Steak,SaltGrinder\n");
  auto usable = [](const std::vector<std::string>& cells) {
    return cells.size() >= 2 && cells[0] != "Moon";
  };
  // Level 40 has no built-in line either: the table's own nearest line serves.
  grill::LevelLineChoice far = grill::ChooseLevelLine(&table, "Levels_7", "Levels", 40, usable);
  EXPECT_EQ(far.cells, (std::vector<std::string>{"Salmon", "SaltGrinder"}));
  EXPECT_NE(far.warning.find("level 38"), std::string::npos) << far.warning;
  // A level the built-in table has comes from it.
  grill::LevelLineChoice near = grill::ChooseLevelLine(&table, "Levels_7", "Levels", 2, usable);
  EXPECT_FALSE(near.cells.empty());
  EXPECT_NE(near.warning.find("built into the game"), std::string::npos) << near.warning;
  grill::LevelLineChoice fine = grill::ChooseLevelLine(&table, "Levels_7", "Levels", 90, usable);
  EXPECT_TRUE(fine.warning.empty());
  EXPECT_EQ(grill::TotalLevelOf(&table, "Levels", usable), 4);
  CsvTable shipped;
  shipped.parseText(grill::BuiltInLevelTable("Levels"));
  EXPECT_GT(shipped.getLevelCount(), 0);
  EXPECT_EQ(grill::TotalLevelOf(nullptr, "Levels", usable), shipped.getLevelCount());
}

}  // namespace
