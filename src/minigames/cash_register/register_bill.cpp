/*
 * Works out bills, payments and piece counts without touching the scene. RandomBill chains
 * BillFromTens and CandidatePayments, with the caller's function supplying the draws. ParseBillRow
 * and FewestPieces serve bills that come from the table.
 */
#include "minigames/cash_register/register_bill.h"

#include <algorithm>
#include <climits>

#include "flow/csv_util.h"

namespace ember::cash_register {

int BillFromTens(int tens) {
  int bill = tens * 10;
  // 30 tens make 300 and become 310.
  if (bill % 100 == 0) bill += 10;
  return bill;
}

// A bill of 130 gives 200, 150 and 140. Equal amounts are kept, so 70 gives 100, 100 and 80, and
// 100 is drawn twice as often.
std::vector<int> CandidatePayments(int bill) {
  std::vector<int> candidates;
  for (int note : {100, 50, 20, 10, 5}) {
    if (bill % note == 0) continue;
    // The smallest multiple above the bill (bills are positive).
    candidates.push_back((bill / note + 1) * note);
    if (candidates.size() == 3) break;
  }
  return candidates;
}

BillRow RandomBill(int lowerTens, int upperTens, const std::function<int(int, int)>& range) {
  BillRow row;
  // The upper bound is raised when needed so the range is never empty: 50 and 40 draw from 50 up
  // to 51, which is 50.
  row.Bill = BillFromTens(range(lowerTens, std::max(lowerTens + 1, upperTens)));
  std::vector<int> candidates = CandidatePayments(row.Bill);
  row.Pay = candidates.empty()
                ? row.Bill
                : candidates[static_cast<size_t>(range(0, static_cast<int>(candidates.size())))];
  return row;
}

std::optional<BillRow> ParseBillRow(const std::vector<std::string>& row) {
  if (row.size() < 2) return std::nullopt;
  std::optional<int> bill = ReadCellInt(row[0]);
  std::optional<int> pay = ReadCellInt(row[1]);
  if (!bill || !pay) return std::nullopt;
  return BillRow{*bill, *pay};
}

// Builds up from smaller amounts, because taking the largest piece first can fail: 6 from 1, 3 and
// 4 is 3 + 3, not 4 + 1 + 1. Amount 0 gives an empty list, not nothing.
std::optional<std::vector<int>> FewestPieces(std::span<const int> values, int amount) {
  if (amount < 0 || amount > kMaxCountedAmount) return std::nullopt;
  // count[a]: fewest pieces for a; last[a]: the piece that gets there.
  std::vector<int> count(static_cast<size_t>(amount) + 1, INT_MAX);
  std::vector<int> last(static_cast<size_t>(amount) + 1, 0);
  count[0] = 0;
  for (int a = 1; a <= amount; ++a)
    for (int v : values) {
      // Skipping unreachable amounts also keeps INT_MAX + 1 from overflowing below.
      if (v <= 0 || v > a || count[a - v] == INT_MAX) continue;
      // Ties go to the larger piece, so the list reads largest first.
      if (count[a - v] + 1 < count[a] || (count[a - v] + 1 == count[a] && v > last[a])) {
        count[a] = count[a - v] + 1;
        last[a] = v;
      }
    }
  if (count[amount] == INT_MAX) return std::nullopt;
  std::vector<int> pieces;
  for (int a = amount; a > 0; a -= last[a]) pieces.push_back(last[a]);
  std::sort(pieces.rbegin(), pieces.rend());
  return pieces;
}

}  // namespace ember::cash_register
