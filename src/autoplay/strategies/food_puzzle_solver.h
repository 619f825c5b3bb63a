// Solves the food puzzle as the bot sees it: shelves of slots, each slot free
// or holding a food of some kind. A move carries one food to a free slot; a
// shelf full of one kind is done and its foods stay. The answer is a short
// list of moves that leaves every food on a done shelf.
#pragma once

#include <vector>

namespace autoplay::food_puzzle {

struct Board {
  std::vector<int> shelfOf;  // per slot: its shelf
  std::vector<int> kind;     // per slot: the kind of its food, 0 when free
};

struct Move {
  int from = -1;  // slot holding the food
  int to = -1;    // free slot it goes to
};

// Whether every food sits on a done shelf.
bool Solved(const Board& board);
// Moves from the board to a solved one, shortest first found by a bounded
// best-first search; empty when the board is solved or no answer was found.
std::vector<Move> Solve(const Board& board, int maxNodes = 60000);

}  // namespace autoplay::food_puzzle
