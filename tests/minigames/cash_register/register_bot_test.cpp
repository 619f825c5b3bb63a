// The bot at the cash register: it reads the register's screen and the
// printed values of the pieces, and hands out the fewest pieces.
#include <nlohmann/json.hpp>

#include "../../autoplay/grill_game_fixture.h"
#include "autoplay/bot.h"
#include "register_fixture.h"

namespace {

struct Counted {
  int given = 0, taken = 0;
};

class RegisterBot : public RegisterFixture {
 protected:
  // Has the bot count out 88 (50 + 20 + 10 + 5 + 2 + 1): the pieces it
  // handed out and took back.
  Counted CountOut(const autoplay::BotOptions& options) {
    autoplay::AutoplayBot bot(world, options);
    world.SetInputDriver(&bot);
    Table("level,bill,paid\n1,12,100\n");
    Start(1);
    Counted c;
    int lastOnCounter = 0;
    EXPECT_TRUE(world.RunUntil(
        [&] {
          if (!ember::CashRegister::instance) return true;
          int now = OnCounter();
          c.given += std::max(0, now - lastOnCounter);
          c.taken += std::max(0, lastOnCounter - now);
          lastOnCounter = now;
          return till().isDone;
        },
        60 * 40));
    EXPECT_EQ(till().Change, 88);
    EXPECT_TRUE(HandedBack());
    world.SetInputDriver(nullptr);
    return c;
  }
};

TEST_F(RegisterBot, CountsOutTheFewestPiecesWithoutMistakes) {
  Counted c = CountOut(GrillGame::Endless());
  EXPECT_EQ(c.given, 6);
  EXPECT_EQ(c.taken, 0);
}

TEST_F(RegisterBot, AHastyCashierOvershootsAndTakesBackYetFinishes) {
  autoplay::BotOptions hasty = GrillGame::Endless();
  hasty.miscount = 0.5f;
  hasty.profileSeed = 3;
  EXPECT_GT(CountOut(hasty).taken, 0);
}

// A whole level 5 from the start screen: the register plays in its place in
// the sequence, its counter moves on, and the publisher sees its step.
TEST(RegisterGame, BotPlaysTheRegisterInLevelFive) {
  GrillGame game(GrillGame::Endless(), [] { engine::PlayerPrefs::SetInt("currentLevel", 5); });
  ASSERT_TRUE(game.PlayLevels(1)) << "scene " << game.world.activeSceneName();
  const autoplay::LevelReport& report = game.bot.reports().front();
  EXPECT_NE(std::find(report.processes.begin(), report.processes.end(), 6), report.processes.end());
  EXPECT_EQ(game.Pref("CashRegister_Level", 0), 2);
  std::vector<std::string> steps;
  for (const std::string& line : game.AnalyticsLines()) {
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_discarded() && j.value("event", "") == "post_step") steps.push_back(j.dump());
  }
  int registerSteps = 0;
  for (const std::string& s : steps) registerSteps += s.find("\"6\"") != std::string::npos;
  EXPECT_EQ(registerSteps, 1);
}

}  // namespace
