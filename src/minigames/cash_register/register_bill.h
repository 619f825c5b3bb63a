// The arithmetic of the cash register: how a random bill and what the
// customer pays are made, how a row of the bill table reads, and the fewest
// pieces that count out an amount.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ember::cash_register {

struct BillRow {
  int Bill = 0;
  int Pay = 0;
};

// The bill of a drawn number of tens; a round hundred gets another ten, so a
// bill never ends in "00".
int BillFromTens(int tens);

// What a customer may hand over for a bill: for each note of 100, 50, 20, 10
// and 5 that does not divide the bill, the smallest multiple of it above the
// bill; at most three.
std::vector<int> CandidatePayments(int bill);

// A random bill of `lowerTens` up to `upperTens` − 1 tens (at least one more
// than the lower bound is always drawn from) and one of its candidate payments,
// each drawn with `range(a, b)`: a whole number from a up to b − 1.
BillRow RandomBill(int lowerTens, int upperTens, const std::function<int(int, int)>& range);

// A data row of the bill table (bill, amount paid after the key); nothing when
// either amount does not read as a whole number or a cell is missing.
std::optional<BillRow> ParseBillRow(const std::vector<std::string>& row);

// The fewest pieces of the given face values that add up to `amount` (any
// number of each), largest first; nothing when it cannot be done or the
// amount is above kMaxCountedAmount (no drawer hands out that much).
inline constexpr int kMaxCountedAmount = 100000;
std::optional<std::vector<int>> FewestPieces(std::span<const int> values, int amount);

}  // namespace ember::cash_register
