// The rules behind keys, chest prizes and the mystery bar.
#include <gtest/gtest.h>

#include "progression/bonus_rules.h"

using namespace ember::bonus;

TEST(KeyChance, StaysOnlyWhereAKeyMayBeFound) {
  struct Case {
    const char* what;
    KeyChance chance;
    float roll;
    bool stays;
  };
  // The order follows KeyChance's fields: keys held, level, latest level that gave a key, switched
  // off, consecutive option, rate in percent.
  auto with = [](int held, int level, int latest, bool disabled, bool consecutive, float rate) {
    return KeyChance{held, level, latest, disabled, consecutive, rate};
  };
  const Case cases[] = {
      {"odd level, roll within the rate", with(0, 3, 0, false, false, 25), 25, true},
      {"odd level, roll above the rate", with(0, 3, 0, false, false, 25), 25.5f, false},
      {"even level without the consecutive option", with(0, 4, 0, false, false, 100), 0, false},
      {"even level with the consecutive option", with(0, 4, 0, false, true, 100), 50, true},
      {"three keys held", with(3, 3, 0, false, true, 100), 0, false},
      {"a key already found on this level", with(1, 3, 3, false, true, 100), 0, false},
      {"keys switched off", with(0, 3, 0, true, true, 100), 0, false},
      {"rate 0: only a roll of exactly 0", with(0, 5, 0, false, false, 0), 0, true},
      {"rate 0, any other roll", with(0, 5, 0, false, false, 0), 0.01f, false},
  };
  // The roll is passed as a function, so KeyStays decides how often to draw; here each draw of a
  // case gives the same number.
  for (const Case& c : cases)
    EXPECT_EQ(KeyStays(c.chance, [&] { return c.roll; }), c.stays) << c.what;
}

TEST(KeyChance, AnOddLevelGetsASecondRollWithTheConsecutiveOption) {
  // 80 misses the rate of 25 and 10 meets it, so the key stays only through the second draw; the
  // count of 2 confirms that both were used.
  std::vector<float> rolls = {80, 10};
  size_t next = 0;
  EXPECT_TRUE(KeyStays({0, 7, 0, false, true, 25}, [&] { return rolls[next++]; }));
  EXPECT_EQ(next, 2u);
}

namespace {

// Names count from 1 while positions count from 0: position 0 is burnerGroup1, position 10 is
// burnerGroup11.
std::vector<std::string> Names(const char* prefix, int count) {
  std::vector<std::string> out;
  for (int i = 1; i <= count; ++i) out.push_back(prefix + std::to_string(i));
  return out;
}

struct Catalogue {
  std::vector<std::string> burners = Names("burnerGroup", 27);
  std::vector<std::string> decorations = Names("TableAccessory_", 18);
  nlohmann::ordered_json ownedBurners = nlohmann::ordered_json::object();
  // Left as a JSON null, unlike the empty object above, so both forms of "nothing owned" are
  // passed to ChestCandidates.
  nlohmann::ordered_json ownedDecorations;

  std::vector<ChestCandidate> Candidates(std::string_view categories) {
    // The first function hands out the name lists by reference, hence its written return type; the
    // second returns a copy of the owned items.
    return ChestCandidates(
        categories,
        [&](std::string_view family) -> const std::vector<std::string>& {
          return family == "burners" ? burners : decorations;
        },
        [&](std::string_view family) {
          return family == "burners" ? ownedBurners : ownedDecorations;
        });
  }
};

}  // namespace

TEST(ChestCandidates, PagesGiveTheirUnownedPositions) {
  Catalogue c;
  c.ownedBurners["0"] = "burnerGroup1";
  c.ownedBurners["10"] = "burnerGroup11";
  auto found = c.Candidates("b1,b2");
  // Two pages of nine cover positions 0 to 17; owning 0 and 10 leaves 16, the first at 1 and the
  // last at 17.
  ASSERT_EQ(found.size(), 16u);
  EXPECT_EQ(found.front().index, 1);
  EXPECT_EQ(found.front().name, "burnerGroup2");
  EXPECT_EQ(found.back().index, 17);
  EXPECT_EQ(found.back().keyStore, "burners");

  auto decorations = c.Candidates("item2");
  ASSERT_EQ(decorations.size(), 9u);
  EXPECT_EQ(decorations.front().index, 9);
  EXPECT_EQ(decorations.front().keyStore, "decorations");
}

TEST(ChestCandidates, UnreadableOrEmptyPagesGiveNothing) {
  Catalogue c;
  // 27 burners fill pages b1 to b3 and 18 decorations item1 and item2, so b4 and item3 lie just
  // past the end. The others lack a usable page number or a known prefix, or have text after the
  // number.
  for (const char* categories : {"", "b", "b0", "b-1", "bx", "b4", "item3", "x1", ",,", "b1x"})
    EXPECT_TRUE(c.Candidates(categories).empty()) << categories;
  for (int i = 0; i < 18; ++i) c.ownedBurners[std::to_string(i)] = c.burners[i];
  EXPECT_TRUE(c.Candidates("b1,b2").empty()) << "every burner of both pages owned";
}

TEST(ChestCandidates, DeclinedItemsComeUpOnlyWhenNothingElseIs) {
  std::vector<ChestCandidate> all = {{1, "burners", "burnerGroup2"},
                                     {11, "burners", "burnerGroup12"}};
  auto allowed = AllowedCandidates(all, "burnerGroup2,");
  ASSERT_EQ(allowed.size(), 1u);
  EXPECT_EQ(allowed[0].name, "burnerGroup12");
  // With every candidate declined the result is empty; this function does not fall back to the
  // declined items itself.
  EXPECT_TRUE(AllowedCandidates(all, "burnerGroup2,burnerGroup12,").empty());

  // Each name in the list, the last included, is followed by a comma. Adding a name already there
  // changes nothing.
  EXPECT_EQ(WithIgnored("a,", "b"), "a,b,");
  EXPECT_EQ(WithIgnored("a,b,", "b"), "a,b,");
  EXPECT_EQ(WithoutIgnored("a,b,c,", "b"), "a,c,");
}

TEST(MysteryBar, GrowsInFifteenStepsAndSnapsToTheExactValue) {
  std::vector<int> steps = MysteryBarSteps(0, 30);
  // Fifteen growing steps plus the final exact value; 30 divides evenly, so the last two entries
  // are both 30.
  ASSERT_EQ(steps.size(), 16u);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(steps[i], 2 * (i + 1));
  EXPECT_EQ(steps.back(), 30);

  std::vector<int> uneven = MysteryBarSteps(40, 34);  // 34 / 15 shows steps of 2
  // Whole-number division gives steps of 2, so the fifteenth shows 40 + 15 * 2 = 70 and the last
  // entry jumps to 74. In the next case 95 + 10 would be 105 and stops at 100.
  EXPECT_EQ(uneven[14], 70);
  EXPECT_EQ(uneven.back(), 74);
  EXPECT_EQ(MysteryBarSteps(95, 10).back(), 100);
}

TEST(MysteryBar, SwitchesToTheSecondValueAfterEnoughUnlocks) {
  // Arguments are unlocks so far, unlocks needed for the switch, first value, second value.
  // Reaching the needed number is enough: 1 of 1 already gives 25.
  EXPECT_EQ(MysteryIncrement(0, 1, 10, 25), 10);
  EXPECT_EQ(MysteryIncrement(1, 1, 10, 25), 25);
}
