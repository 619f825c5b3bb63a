/*
 * Checks the parser that turns comma-separated text into rows found by their first field, and the
 * rules for keeping a loaded table. CsvUtil and CsvUtil2 are used through static calls but hold
 * separate tables, and both start empty in a new World.
 */
#include "flow/csv_util.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"

using namespace engine;

namespace {

// A lone \r ends a line just as \n does, so "Level1,9\rLevel3,,x" gives two rows. A row without
// commas has an empty value list, whereas two adjacent commas give an empty string as a value.
TEST(CsvUtil, LinesSplitAtCommasWithoutTrimmingAndBlankLinesSkipped) {
  World world;
  CsvUtil::parseText("id,a,b\r\n\r\n   \nLevel1, 4 ,5\nLevel2\nLevel1,9\rLevel3,,x");
  EXPECT_EQ(CsvUtil::listKeys(),
            (std::vector<std::string>{"id", "Level1", "Level2", "Level1", "Level3"}));
  EXPECT_EQ(*CsvUtil::find("Level1"),
            (std::vector<std::string>{" 4 ", "5"}));  // the first of duplicates
  EXPECT_TRUE(CsvUtil::find("Level2")->empty());
  EXPECT_EQ(*CsvUtil::find("Level3"), (std::vector<std::string>{"", "x"}));
  EXPECT_EQ(CsvUtil::find("level1"), nullptr);
  EXPECT_EQ(CsvUtil::getLevelCount(), 4);
}

TEST(CsvUtil, MissingResourceKeepsTheHeldTable) {
  World world;
  Resources::RegisterText("CsvTestTable", "Level1,4\n");
  EXPECT_TRUE(CsvUtil::parse("CsvTestTable"));
  EXPECT_FALSE(CsvUtil::parse("CsvTestNoSuchTable"));
  EXPECT_EQ(CsvUtil::currentFileName(), "CsvTestTable");
  EXPECT_NE(CsvUtil::find("Level1"), nullptr);
  // The same name is not read again while its data is held.
  Resources::RegisterText("CsvTestTable", "Level2,4\n");
  EXPECT_TRUE(CsvUtil::parse("CsvTestTable"));
  EXPECT_NE(CsvUtil::find("Level1"), nullptr);
  Resources::UnregisterText("CsvTestTable");
}

TEST(CsvUtil, TwinsHoldSeparateTablesAndAWorldStartsEmpty) {
  {
    // The inner scope ends this World before the next one is created, so the checks below show
    // that static tables do not carry over.
    World world;
    Resources::RegisterText("CsvTestA", "a,1\n");
    Resources::RegisterText("CsvTestB", "b,2\n");
    CsvUtil::parse("CsvTestA");
    CsvUtil2::parse("CsvTestB");
    EXPECT_NE(CsvUtil::find("a"), nullptr);
    EXPECT_EQ(CsvUtil::find("b"), nullptr);
    EXPECT_NE(CsvUtil2::find("b"), nullptr);
    Resources::UnregisterText("CsvTestA");
    Resources::UnregisterText("CsvTestB");
  }
  World next;
  EXPECT_TRUE(CsvUtil::listKeys().empty());
  EXPECT_TRUE(CsvUtil2::currentFileName().empty());
  EXPECT_EQ(CsvUtil::find("a"), nullptr);
}

}  // namespace
