/*
 * Searches for drags that gather the foods onto done shelves, best-first over whole boards. Solve
 * takes the most promising board, tries its loose foods in the free slots of other shelves, and
 * queues the boards not met before. DoneShelves underlies both the goal test and the estimate that
 * ranks the queue; parent links then turn the goal back into moves. Only the kinds per slot change
 * during a search, never the shelf numbers.
 */
#include "autoplay/strategies/food_puzzle_solver.h"

#include <algorithm>
#include <map>
#include <queue>
#include <unordered_map>

namespace autoplay::food_puzzle {

namespace {

// Shelf numbers serve as indexes, so the size is the highest number plus one, or 0 for a board
// without slots.
int ShelfCount(const Board& b) {
  int n = 0;
  for (int s : b.shelfOf) n = std::max(n, s + 1);
  return n;
}

// A shelf is done when every slot holds the same kind.
std::vector<bool> DoneShelves(const Board& b, const std::vector<int>& kind) {
  int shelves = ShelfCount(b);
  std::vector<int> first(shelves, -1);
  std::vector<bool> done(shelves, true);
  for (size_t i = 0; i < kind.size(); ++i) {
    int s = b.shelfOf[i];
    if (kind[i] == 0) {
      done[s] = false;
    } else if (first[s] == -1) {
      first[s] = kind[i];
    } else if (first[s] != kind[i]) {
      done[s] = false;
    }
  }
  return done;
}

// At least this many moves remain: each kind must gather on one shelf, so
// all of its foods but those on its best shelf have to move.
int Estimate(const Board& b, const std::vector<int>& kind) {
  std::map<int, std::map<int, int>> perKind;  // kind -> shelf -> count
  std::map<int, int> total;
  std::vector<bool> done = DoneShelves(b, kind);
  for (size_t i = 0; i < kind.size(); ++i) {
    if (kind[i] == 0 || done[b.shelfOf[i]]) continue;
    ++perKind[kind[i]][b.shelfOf[i]];
    ++total[kind[i]];
  }
  int h = 0;
  // With three foods of a kind, two on one shelf and one on another, total is 3 and best is 2,
  // which adds 1 move.
  for (auto& [k, shelves] : perKind) {
    int best = 0;
    for (auto& [s, c] : shelves) best = std::max(best, c);
    h += total[k] - best;
  }
  return h;
}

struct Node {
  std::vector<int> kind;
  int cost = 0;
  int parent = -1;
  Move move;
};

struct VectorHash {
  size_t operator()(const std::vector<int>& v) const {
    size_t h = 1469598103934665603ull;
    for (int x : v) h = (h ^ static_cast<size_t>(x + 1)) * 1099511628211ull;
    return h;
  }
};

}  // namespace

bool Solved(const Board& board) {
  std::vector<bool> done = DoneShelves(board, board.kind);
  // Free slots are passed over, so a board with no foods counts as solved.
  for (size_t i = 0; i < board.kind.size(); ++i)
    if (board.kind[i] != 0 && !done[board.shelfOf[i]]) return false;
  return true;
}

std::vector<Move> Solve(const Board& board, int maxNodes) {
  if (Solved(board)) return {};
  std::vector<Node> nodes;
  nodes.push_back({board.kind, 0, -1, {}});
  std::unordered_map<std::vector<int>, int, VectorHash> seen{{board.kind, 0}};
  using Entry = std::pair<int, int>;  // priority, node
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  open.push({Estimate(board, board.kind), 0});
  int found = -1;
  while (!open.empty() && static_cast<int>(nodes.size()) < maxNodes) {
    int at = open.top().second;
    open.pop();
    // A copy, since the push_back below can reallocate nodes and leave a reference dangling.
    std::vector<int> kind = nodes[at].kind;
    Board here{board.shelfOf, kind};
    if (Solved(here)) {
      found = at;
      break;
    }
    std::vector<bool> done = DoneShelves(board, kind);
    for (size_t from = 0; from < kind.size(); ++from) {
      if (kind[from] == 0 || done[board.shelfOf[from]]) continue;
      for (size_t to = 0; to < kind.size(); ++to) {
        if (kind[to] != 0) continue;
        // Moving along the same shelf changes nothing that matters.
        if (board.shelfOf[to] == board.shelfOf[from]) continue;
        std::vector<int> next = kind;
        std::swap(next[from], next[to]);
        if (seen.count(next)) continue;
        int cost = nodes[at].cost + 1;
        // Marked when queued, under the index the push_back below gives it, so a board is queued
        // once and a later, cheaper route to it is ignored.
        seen.emplace(next, static_cast<int>(nodes.size()));
        // Weighted towards the goal: a short answer quickly rather than the shortest.
        int priority = cost + 2 * Estimate(board, next);
        nodes.push_back(
            {std::move(next), cost, at, {static_cast<int>(from), static_cast<int>(to)}});
        open.push({priority, static_cast<int>(nodes.size()) - 1});
      }
    }
  }
  std::vector<Move> moves;
  // Node 0 is the starting board and has no move, so the walk stops there; found still at -1, with
  // the queue or node budget spent, gives an empty list.
  for (int n = found; n > 0; n = nodes[n].parent) moves.push_back(nodes[n].move);
  std::reverse(moves.begin(), moves.end());
  return moves;
}

}  // namespace autoplay::food_puzzle
