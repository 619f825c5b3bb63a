#include <gtest/gtest.h>

#include "content/catalogue/catalogue.h"
#include "platform/engine/engine.h"
#include "platform/engine/prefs/prefs.h"
#include "progression/item_family.h"
#include "progression/store.h"

using namespace engine;
using namespace ember;

namespace {

Store* MakeStore() {
  World::Current().BeginBuild();
  auto* store = GameObject::Create("Store")->AddComponent<Store>();
  // Filled before EndBuild, so the catalogue is complete by the time Start looks for each family's
  // first item.
  content::FillStoreCatalogue(*store);
  World::Current().EndBuild();
  return store;
}

}  // namespace

TEST(Store, FreshInstallOwnsEachFirstItemAndSelectsTheFirstBurner) {
  World world;
  MakeStore();
  world.StepFixed();  // Start
  // Each family is stored as an object from slot index, written as a string, to item name.
  EXPECT_EQ(PlayerPrefs::GetString("burners"), R"({"0":"burnerGroup1"})");
  EXPECT_EQ(PlayerPrefs::GetString("decorations"), R"({"0":"TableAccessory_1"})");
  EXPECT_EQ(PlayerPrefs::GetString("nozzles"), R"({"0":"Nozzle_1"})");
  EXPECT_EQ(PlayerPrefs::GetString("kitchenknifes"), R"({"0":"kitchenKnife_1"})");
  EXPECT_EQ(Store::getSelectedItem("burners"), "burnerGroup1");
  // The default of -1 tells a missing index from a stored 0.
  EXPECT_EQ(PlayerPrefs::GetInt("burnersSelectedIndex", -1), 0);
  // Only the burner family is loaded first; the others get a selection when shown.
  EXPECT_FALSE(PlayerPrefs::HasKey("decorationsSelectedItem"));
}

TEST(Store, PublishedCatalogueFollowsTheNamePatternsAndPages) {
  World world;
  MakeStore();
  ASSERT_EQ(Store::NameBurners.size() % content::kItemsPerPage, 0u);
  ASSERT_GE(Store::NameBurners.size(), 18u);
  // The burner lists run in parallel, one entry for each burner, so their lengths must agree.
  ASSERT_EQ(Store::NameBurners.size(), Store::MysteryBurners.size());
  ASSERT_EQ(Store::NameBurners.size(), Store::SpriteBurners.size());
  // rfind from position 0 can match only at the start, which makes this a prefix test.
  for (const auto& name : Store::NameBurners) EXPECT_EQ(name.rfind("burnerGroup", 0), 0u);
  for (const auto& name : Store::NameDecorations) EXPECT_EQ(name.rfind("TableAccessory_", 0), 0u);
  for (const auto& name : Store::NameNozzles) EXPECT_NE(name.find("Nozzle"), std::string::npos);
  for (const auto& name : Store::NameKitchenKnifes)
    EXPECT_NE(name.find("kitchenKnife"), std::string::npos);
  // Page 1 is for sale; a later page holds the mystery burners.
  EXPECT_FALSE(Store::MysteryBurners[0]);
  EXPECT_TRUE(Store::MysteryBurners.back());
}

TEST(Store, ExistingSlotIsNotOverwritten) {
  World world;
  LogCapture log;
  EXPECT_TRUE(ItemFamily::AddNewSlot("burners", 7, "burnerGroup8"));
  // A taken slot is refused even for another name, and the first name stays.
  EXPECT_FALSE(ItemFamily::AddNewSlot("burners", 7, "burnerGroup3"));
  EXPECT_TRUE(log.Contains("Key: 7 value: burnerGroup3 has exist."));
  EXPECT_TRUE(ItemFamily::AddNewSlot("burners", 2, "burnerGroup3"));
  // Members keep the order in which they were unlocked.
  EXPECT_EQ(PlayerPrefs::GetString("burners"), R"({"7":"burnerGroup8","2":"burnerGroup3"})");
}

TEST(Store, DamagedOwnedItemsKeepEveryCompletePairAndTheDamagedText) {
  struct Case {
    std::string_view family, stored, repaired;
  };
  const Case cases[] = {
      // The closing brace lost: every purchase is still there.
      {"burners", R"({"0":"burnerGroup1","7":"burnerGroup8","3":"burnerGroup4")",
       R"({"0":"burnerGroup1","7":"burnerGroup8","3":"burnerGroup4"})"},
      // Torn inside the last name: the complete pairs before it stay.
      {"decorations", R"({"0":"TableAccessory_1","2":"TableAccessory_3","5":"Table)",
       R"({"0":"TableAccessory_1","2":"TableAccessory_3"})"},
      {"nozzles", R"({"0":"Nozzle_1","4":"Nozzle_5",})", R"({"0":"Nozzle_1","4":"Nozzle_5"})"},
      // Nothing readable at all: the free first item, the text kept beside it.
      {"kitchenknifes", "{not json", R"({"0":"kitchenKnife_1"})"},
  };
  World world;
  LogCapture log;
  for (const Case& c : cases) PlayerPrefs::SetString(c.family, c.stored);
  ItemFamily::SetSelectedItem("burners", 7, "burnerGroup8");
  MakeStore();
  world.StepFixed();  // Start: free first items, then the burner family loads
  for (const Case& c : cases) {
    SCOPED_TRACE(c.family);
    EXPECT_EQ(PlayerPrefs::GetString(c.family), c.repaired);
    EXPECT_EQ(PlayerPrefs::GetString(std::string(c.family) + "Damaged"), c.stored);
  }
  EXPECT_TRUE(log.Contains("owned items of burners are unreadable; kept 3 items"));
  // The selection of a salvaged purchase stands.
  EXPECT_EQ(Store::getSelectedItem("burners"), "burnerGroup8");
  EXPECT_EQ(PlayerPrefs::GetInt("burnersSelectedIndex", -1), 7);
}
