/*
 * Plays the cash register by tapping, and checks the amounts shown, the spots on the counter, the
 * stored level and the return to the sequencer. A test normally registers a bill table before
 * Start, because the register takes its bill as it starts. Tapping a drawer tray lays a piece on
 * the counter and tapping a piece there takes it back. The amount owed is paid minus bill minus
 * the pieces given, and reaching exactly zero finishes the level.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "grill/customer_init.h"
#include "minigames/cash_register/register_bill.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform.h"
#include "register_fixture.h"

namespace {

using ember::CashRegister;

// The amount owed runs 200 - 130 = 70, then 20 and -30 after two fifties, 20 again once one is
// taken back, and 0 after the twenty.
TEST_F(RegisterFixture, RightChangeAdvancesTheCounterAndHandsBack) {
  Table("level,bill,paid\n1,130,200\n2,40,50\n");
  CashRegister& reg = Start(1);
  EXPECT_EQ(reg.LabelTotal->text, "$130");
  EXPECT_EQ(reg.LabelPaid->text, "$200");
  EXPECT_EQ(Owed(), "$70");
  EXPECT_TRUE(reg.CashRegisterGroup->activeSelf());

  TapDrawer(50);
  EXPECT_FALSE(reg.CashRegisterGroup->activeSelf());
  TapDrawer(50);
  EXPECT_EQ(Owed(), "$-30");  // too much given: not done
  EXPECT_FALSE(reg.isDone);
  EXPECT_EQ(OnCounter(), 2);

  TapCounter(50);
  EXPECT_EQ(Owed(), "$20");
  EXPECT_EQ(OnCounter(), 1);
  TapDrawer(20);
  EXPECT_EQ(Owed(), "$0");
  EXPECT_TRUE(reg.isDone);
  // The next level is stored as soon as the change is right, before the register hands back.
  EXPECT_EQ(Stored(), 2);
  EXPECT_TRUE(reg.CashRegisterResult->activeSelf());

  // The register is gone after this, so `reg` must not be used any more; only the sequencer is
  // checked.
  ASSERT_TRUE(HandedBack());
  EXPECT_TRUE(pm->LevelInfo.empty());  // the sequencer moved on
}

// The register's camera covers the screen: the stage's camera rests meanwhile.
TEST_F(RegisterFixture, StageCameraRestsWhileTheRegisterPlays) {
  // Created before Start so that the register finds it running. The bill is paid exactly, so the
  // register hands back without a tap.
  auto* stage = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
  Table("level,bill,paid\n1,50,50\n");
  Start(1);
  EXPECT_FALSE(stage->enabled());
  ASSERT_TRUE(HandedBack());
  EXPECT_TRUE(stage->enabled());
}

TEST_F(RegisterFixture, PiecesLieOnTheirSpotsAndFlyBackToTheDrawer) {
  Table("level,bill,paid\n1,10,100\n");
  CashRegister& reg = Start(1);
  TapDrawer(20);
  engine::GameObject* spot = reg.ListPoint[0].point.get();
  engine::GameObject* copy = reg.ListPoint[0].cash->gameObject();
  EXPECT_EQ(copy->transform().position(), spot->transform().position());
  EXPECT_EQ(copy->layer(), reg.gameObject()->layer());  // its camera shows it

  // While one copy flies back, another tap on the counter is ignored.
  TapDrawer(10);
  engine::GameObject* second = reg.ListPoint[1].cash->gameObject();
  // Both screen positions are taken before the first tap, since the first copy leaves its spot
  // once it is tapped.
  engine::Vector3 p = reg.cam->WorldToScreenPoint(copy->transform().position());
  engine::Vector3 q = reg.cam->WorldToScreenPoint(second->transform().position());
  input.Tap({p.x, p.y});
  // Four frames leave the first copy still in flight when the second tap comes.
  world.RunFrames(4);
  input.Tap({q.x, q.y});
  world.RunSeconds(0.4);
  // 20 + 10 - 20 = 10; had the second tap counted too, this would be 0 and the counter empty.
  EXPECT_EQ(reg.Change, 10);
  EXPECT_EQ(OnCounter(), 1);
  EXPECT_EQ(reg.ListPoint[0].occupied, false);  // the first spot is free again
}

TEST_F(RegisterFixture, FullCounterMissesAndFinishedLevelIgnoreTaps) {
  Table("level,bill,paid\n1,10,100\n");
  CashRegister& reg = Start(1);
  // The change owed is 90, so eight ones fill the spots without finishing the level.
  for (int i = 0; i < 8; ++i) TapDrawer(1);
  EXPECT_EQ(OnCounter(), 8);
  TapDrawer(1);  // no free spot
  EXPECT_EQ(reg.Change, 8);
  EXPECT_EQ(OnCounter(), 8);
  input.Tap({270, 955});  // the wall above everything
  world.RunSeconds(0.3);
  EXPECT_EQ(reg.Change, 8);

  // The ones must go first: with them left, 50 + 20 + 20 would find no free spot and could not
  // make exactly 90.
  for (int i = 0; i < 8; ++i) TapCounter(1);
  EXPECT_EQ(OnCounter(), 0);
  TapDrawer(50);
  TapDrawer(20);
  TapDrawer(20);
  ASSERT_TRUE(reg.isDone);
  TapCounter(50);  // done: nothing comes back
  EXPECT_EQ(reg.Change, 90);
}

// Only 30 is owed, so the hundred that finally lands overshoots and the register stays open for
// the last check.
TEST_F(RegisterFixture, ATapOnAPanelNeverReachesTheTill) {
  Table("level,bill,paid\n1,70,100\n");
  CashRegister& reg = Start(1);
  // A panel over the whole screen, as the settings panel's body lies over the till.
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::ui::Canvas>();
  engine::GameObject* panel = engine::GameObject::Create("Panel", canvas);
  panel->AddComponent<engine::ui::Image>();
  auto* rect = panel->GetComponent<engine::ui::RectTransform>();
  // Anchors at opposite corners with no extra size stretch the panel over its whole canvas.
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 1});
  rect->SetSizeDelta({0, 0});
  std::string owed = Owed();
  TapDrawer(100);
  EXPECT_EQ(OnCounter(), 0);
  EXPECT_EQ(reg.Change, 0);
  EXPECT_EQ(Owed(), owed);
  // A press that began on the panel stays the panel's when the panel goes away.
  engine::Vector3 p =
      till().cam->WorldToScreenPoint(world.Find("Tray_100")->transform().position());
  input.Press({p.x, p.y});
  world.RunFrames(2);
  // The press has to be noticed while the panel is still up, hence the frames before this; hidden
  // earlier, the panel would leave an ordinary tap on the tray.
  panel->SetActive(false);
  world.RunFrames(2);
  input.Release();
  world.RunSeconds(0.4);
  EXPECT_EQ(OnCounter(), 0);
  // Once the panel is gone the same tap pays.
  TapDrawer(100);
  EXPECT_EQ(OnCounter(), 1);
}

// One ten settles 50 - 40, and as the table has two rows the counter goes to 1, not 3.
TEST_F(RegisterFixture, CounterAtTheLastLevelWrapsToOne) {
  Table("level,bill,paid\n1,130,200\n2,40,50\n");
  Start(2);
  TapDrawer(10);
  EXPECT_TRUE(till().isDone);
  EXPECT_EQ(Stored(), 1);
}

// The second row matters: with one row the counter would wrap to 1 and look as if it had not
// advanced.
TEST_F(RegisterFixture, RowPaidExactlyCompletesWithoutATap) {
  Table("level,bill,paid\n1,50,50\n2,40,50\n");
  Start(1);
  EXPECT_TRUE(till().isDone);
  EXPECT_EQ(Stored(), 2);
  EXPECT_TRUE(HandedBack());
}

TEST_F(RegisterFixture, MissingOrDamagedTablesFallBackToARandomBill) {
  struct Case {
    const char* name;
    const char* table;  // null: no table
    int level;
    int warnings;
    int wrapsTo;  // the counter after the level is done
  };
  // A row that cannot be read still counts as a level, so those tables advance to 2, while tables
  // without rows stay at 1. A level beyond the table also gets a random bill, but without a
  // warning. Keep a single null table: a second NoTable would save the empty folder as the one
  // TearDown restores.
  const Case cases[] = {
      {"no table", nullptr, 1, 1, 1},
      {"empty table", "", 1, 1, 1},
      {"header alone", "level,bill,paid\n", 1, 1, 1},
      {"unreadable amount", "level,bill,paid\n1,abc,200\n2,40,50\n", 1, 1, 2},
      {"missing cell", "level,bill,paid\n1,130\n2,40,50\n", 1, 1, 2},
      {"paid less than the bill", "level,bill,paid\n1,200,130\n2,40,50\n", 1, 1, 2},
      {"more change than the counter holds", "level,bill,paid\n1,10,2000\n2,40,50\n", 1, 1, 2},
      {"level beyond the table", "level,bill,paid\n1,130,200\n2,40,50\n", 7, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one log, so earlier warnings would add to this count.
    log.Clear();
    if (c.table)
      Table(c.table);
    else
      NoTable();
    CashRegister& reg = Start(c.level);
    EXPECT_EQ(log.Count("CashRegister:"), c.warnings);
    // A random bill is a multiple of ten but never a full hundred: 130 passes, 200 does not.
    EXPECT_EQ(reg.Bill % 10, 0);
    EXPECT_NE(reg.Bill % 100, 0);
    auto candidates = ember::cash_register::CandidatePayments(reg.Bill);
    EXPECT_NE(std::find(candidates.begin(), candidates.end(), reg.Pay), candidates.end());
    // Finishes the level without counting out change, as the random amount differs from run to
    // run.
    reg.Debug_NextStage();
    EXPECT_EQ(Stored(), c.wrapsTo);
    ASSERT_TRUE(HandedBack());
    engine::Resources::UnregisterText(CashRegister::kBillTable);
  }
}

TEST_F(RegisterFixture, VipVisitGetsTheVipWithGuardsAndABigBill) {
  NoTable();
  CashRegister& reg = Start(1, true);
  EXPECT_GE(reg.Bill, 500);
  engine::GameObject* guards = world.Find("VipGuards(Clone)");
  ASSERT_TRUE(guards);
  EXPECT_LT(glm::length(guards->transform().position() - CashRegister::kVipGuardsPosition), 1e-4f);
  EXPECT_TRUE(world.Find("VipCustomer(Clone)"));
  EXPECT_FALSE(world.Find("_Customer"));
}

TEST_F(RegisterFixture, RegularLevelGetsTheLevelsCustomer) {
  Table("level,bill,paid\n1,130,200\n");
  // The index counts from zero, so 2 brings Customer3; it is set before Start, when the customer
  // is created.
  ember::initCustomer::currentIndex = 2;
  Start(1);
  engine::GameObject* customer = world.Find("Customer3(Clone)");
  ASSERT_TRUE(customer);
  EXPECT_EQ(customer->layer(), till().gameObject()->layer());
  EXPECT_FALSE(world.Find("VipGuards(Clone)"));
}

// The game's own table: every level reads as written and can be counted out.
TEST_F(RegisterFixture, EveryShippedLevelPlays) {
  int levels = 0;
  // The number of levels is known only once a register has started, so the loop starts one past
  // the last level and stops there. An empty table would stop it at level 1 and fail the final
  // check.
  for (int level = 1;; ++level) {
    log.Clear();
    CashRegister& reg = Start(level);
    if (level > reg.TotalLevel) break;
    levels = reg.TotalLevel;
    EXPECT_EQ(log.Count("CashRegister:"), 0) << "level " << level;
    EXPECT_GE(reg.Pay, reg.Bill) << "level " << level;
    // No change is counted out here; the step lets the destruction take effect before the next
    // Start.
    engine::Destroy(reg.gameObject());
    world.StepFixed();
  }
  EXPECT_GE(levels, 10);
}

}  // namespace
