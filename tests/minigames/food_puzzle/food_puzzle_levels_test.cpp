// Every level can be won from its start, and the solver the bot uses finds
// the way on boards where a greedy move would not do.
#include <gtest/gtest.h>

#include <map>

#include "autoplay/strategies/food_puzzle_solver.h"
#include "content/minigames/food_puzzle/food_puzzle_levels.h"

namespace fp = ember::content::food_puzzle;
namespace solver = autoplay::food_puzzle;

namespace {

// Checks the level layouts as plain data, and the solver against them, without running the game.
// BoardOf flattens a layout into two parallel lists, the shelf and the kind of each place, which
// Solve turns into moves. Apply replays those moves under its own checks, so an answer counts only
// if each step is legal and the end board is solved.
solver::Board BoardOf(const fp::LevelLayout& layout) {
  solver::Board b;
  for (size_t s = 0; s < layout.size(); ++s)
    for (char c : layout[s]) {
      b.shelfOf.push_back(static_cast<int>(s));
      // Kind 0 is kept for a free place, so letters start at 1: "A.B" becomes 1, 0, 2.
      b.kind.push_back(c == '.' ? 0 : c - 'A' + 1);
    }
  return b;
}

solver::Board Apply(solver::Board b, const std::vector<solver::Move>& moves) {
  for (const solver::Move& m : moves) {
    EXPECT_NE(b.kind[m.from], 0);
    EXPECT_EQ(b.kind[m.to], 0);
    // The target holds 0, so the swap seats the food and frees its old place in one step.
    std::swap(b.kind[m.from], b.kind[m.to]);
  }
  return b;
}

}  // namespace

TEST(FoodPuzzleLevels, EveryLevelIsFairAndSolvable) {
  for (const auto* list : {&fp::NormalLayouts(), &fp::HardLayouts()}) {
    ASSERT_EQ(list->size(), 10u);
    for (size_t i = 0; i < list->size(); ++i) {
      const fp::LevelLayout& layout = (*list)[i];
      SCOPED_TRACE(testing::Message()
                   << (list == &fp::HardLayouts() ? "hard " : "normal ") << i + 1);
      const size_t size = layout[0].size();
      std::map<char, size_t> count;
      for (const std::string& shelf : layout) {
        EXPECT_EQ(shelf.size(), size) << "one shelf size per level";
        std::map<char, int> kinds;
        // kinds starts afresh for each shelf, while count runs on over the whole level.
        for (char c : shelf) ++kinds[c], ++count[c];
        // "AAA" fails, "AA." passes because it has two different characters, and "..." passes as
        // an empty shelf.
        EXPECT_FALSE(kinds.size() == 1 && !kinds.count('.')) << "no shelf starts complete";
      }
      EXPECT_GE(count['.'], size) << "room for a whole shelf";
      for (auto& [c, n] : count) {
        if (c != '.') {
          EXPECT_EQ(n, size) << "kind " << c << " fills exactly one shelf";
        }
      }
      solver::Board start = BoardOf(layout);
      auto moves = solver::Solve(start);
      EXPECT_FALSE(moves.empty());
      EXPECT_TRUE(solver::Solved(Apply(start, moves)));
    }
  }
}

TEST(FoodPuzzleLevels, KindsOfALevelAreDistinctFoods) {
  for (int level = 0; level < 20; ++level) {
    std::map<int, char> seen;
    for (char c = 'A'; c <= 'E'; ++c) {
      int id = fp::KindOf(c, level);
      EXPECT_GE(id, 1);
      // emplace reports false when the id is already taken, which means two letters of this level
      // share a food.
      EXPECT_TRUE(seen.emplace(id, c).second) << "level " << level;
    }
  }
}

TEST(FoodPuzzleSolver, NeedsAnEmptyShelfSwapAndStopsWhenSolved) {
  // Two full mixed shelves and one free: every answer must use the free shelf.
  solver::Board b{{0, 0, 1, 1, 2, 2}, {1, 2, 2, 1, 0, 0}};
  auto moves = solver::Solve(b);
  ASSERT_FALSE(moves.empty());
  EXPECT_TRUE(solver::Solved(Apply(b, moves)));
  // Three moves do it: a 2 from the first shelf to the free one, the 1 from the second shelf to
  // the first, then the other 2 to the free shelf.
  EXPECT_LE(moves.size(), 3u);
  EXPECT_TRUE(solver::Solve(Apply(b, moves)).empty());
}
