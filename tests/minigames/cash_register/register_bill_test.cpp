/*
 * Checks the arithmetic behind a register bill: which sums a customer may hand over, how a random
 * bill is drawn, how an amount is counted out, and how a table row becomes a bill with its
 * payment. The random test feeds each drawn bill back into the payment rule, so the two must
 * agree.
 */
#include "minigames/cash_register/register_bill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/engine/engine.h"

namespace cr = ember::cash_register;

namespace {

const std::vector<int> kDrawer = {100, 50, 20, 10, 5, 2, 1};

TEST(RegisterBill, CandidatePaymentsSkipNotesThatDivideTheBill) {
  struct Case {
    int bill;
    std::vector<int> candidates;
  };
  // Each candidate is the next multiple of 100, 50 or 20 above the bill, largest first: 130 gives
  // 200, 150 and 140.
  const Case cases[] = {
      {130, {200, 150, 140}}, {150, {200, 160}},  // 50 divides it
      {140, {200, 150}},                          // 20 divides it
      {50, {100, 60}},        {910, {1000, 950, 920}},
  };
  for (const Case& c : cases) EXPECT_EQ(cr::CandidatePayments(c.bill), c.candidates) << c.bill;
}

TEST(RegisterBill, RandomBillsAreTensButNeverRoundHundreds) {
  engine::World world;
  auto range = [&](int a, int b) { return world.random().Range(a, b); };
  bool sawBumped = false;
  for (int i = 0; i < 2000; ++i) {
    cr::BillRow row = cr::RandomBill(3, 100, range);
    ASSERT_EQ(row.Bill % 10, 0);
    ASSERT_NE(row.Bill % 100, 0);
    ASSERT_GE(row.Bill, 30);
    ASSERT_LE(row.Bill, 990);
    sawBumped = sawBumped || row.Bill % 100 == 10;
    std::vector<int> candidates = cr::CandidatePayments(row.Bill);
    ASSERT_NE(std::find(candidates.begin(), candidates.end(), row.Pay), candidates.end());
  }
  EXPECT_TRUE(sawBumped);
  // A VIP's bill starts at fifty tens; a lower bound at the upper one still draws it.
  for (int i = 0; i < 200; ++i) ASSERT_GE(cr::RandomBill(50, 100, range).Bill, 500);
  // Equal bounds draw 90 tens; 900 is a round hundred, so it moves up by 10.
  EXPECT_EQ(cr::RandomBill(90, 90, range).Bill, 910);
}

TEST(RegisterBill, FewestPiecesCountsOutExactly) {
  struct Case {
    std::vector<int> values;
    int amount;
    std::optional<std::vector<int>> pieces;
  };
  // Zero yields an empty list, while nullopt means the pieces cannot make the amount, or it is
  // negative or above kMaxCountedAmount.
  const Case cases[] = {
      {kDrawer, 70, std::vector<int>{50, 20}},
      {kDrawer, 88, std::vector<int>{50, 20, 10, 5, 2, 1}},
      {kDrawer, 0, std::vector<int>{}},
      // Taking the largest piece first would give 4 + 1 + 1.
      {{4, 3, 1}, 6, std::vector<int>{3, 3}},
      {{5, 2}, 3, std::nullopt},
      {kDrawer, -10, std::nullopt},
      {kDrawer, cr::kMaxCountedAmount + 1, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(cr::FewestPieces(c.values, c.amount), c.pieces) << c.amount;
}

TEST(RegisterBill, RowsReadTrimmedWholeNumbers) {
  using Row = std::vector<std::string>;
  auto read = cr::ParseBillRow(Row{" 130 ", "200\t"});
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Bill, 130);
  EXPECT_EQ(read->Pay, 200);
  // One missing, empty, non-numeric or oversized cell rejects the whole row; 99999999999 does not
  // fit in 32 bits.
  for (const Row& bad : {Row{"130"}, Row{"abc", "200"}, Row{"130", "2x0"}, Row{"", "200"},
                         Row{"130", "99999999999"}})
    EXPECT_FALSE(cr::ParseBillRow(bad)) << bad[0];
}

}  // namespace
