// The turning griddle under the flame: the food turns with it, fat bubbles on
// it, and a flame held still keeps charring fresh food as it turns past.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "../autoplay/grill_game_fixture.h"
#include "config/data_config.h"
#include "grill/game_manager.h"
#include "grill/mouse_painter.h"

using ember::GameManager;
using ember::MousePainter;

namespace {

bool InBurnerPhase() {
  GameManager* gm = GameManager::instance;
  return gm && gm->gameObject()->activeInHierarchy() && gm->currStage == 1;
}

autoplay::BotOptions OneLevel() {
  autoplay::BotOptions o;
  o.levels = 1;
  return o;
}

// Where a food lies around the griddle's centre, in degrees on the counter.
float AngleAround(engine::GameObject& griddle, engine::GameObject& food) {
  engine::Vector3 d = food.transform().position() - griddle.transform().position();
  return std::atan2(d.z, d.x) * 57.2957795f;
}

// How far an angle moved, in degrees, whichever way and across the wrap.
float Turned(float from, float to) {
  return std::fabs(std::remainder(to - from, 360.0f));
}

}  // namespace

TEST(Turntable, FoodTurnsByTheTunedSpeedEveryFrame) {
  for (float speed : {1.0f, 2.5f}) {
    GrillGame game(OneLevel(), [speed] {
      GrillGame::LocalTuning();
      DataConfig::SetTurnTableSpeed_BurnerProcess(speed);
    });
    ASSERT_TRUE(game.RunUntil(InBurnerPhase));
    MousePainter* painter = MousePainter::instance;
    ASSERT_NE(painter, nullptr);
    ASSERT_TRUE(painter->Griddle) << "the painter was given the scenery's griddle";
    engine::GameObject* steak = game.world.Find("Steak1");
    ASSERT_NE(steak, nullptr);
    float before = AngleAround(*painter->Griddle, *steak);
    float yawBefore = steak->transform().eulerAngles().y;
    game.world.RunFrames(1);
    float oneFrame = Turned(before, AngleAround(*painter->Griddle, *steak));
    EXPECT_NEAR(oneFrame, 0.1f * speed, 1e-3f) << "speed " << speed;
    game.world.RunFrames(99);
    float hundred = Turned(before, AngleAround(*painter->Griddle, *steak));
    EXPECT_NEAR(hundred, 10.0f * speed, 0.02f) << "speed " << speed;
    // The piece turns about itself too, as it lies on the plate.
    float yaw = Turned(yawBefore, steak->transform().eulerAngles().y);
    EXPECT_NEAR(yaw, 10.0f * speed, 0.05f) << "speed " << speed;
  }
}

// While the bot sweeps, a bubble rises on frames divisible by five, on the
// griddle (so it turns with the food).
TEST(Turntable, BubblesRiseEveryFifthFrameOnTheGriddle) {
  GrillGame game(OneLevel());
  ASSERT_TRUE(game.RunUntil([] { return InBurnerPhase() && MousePainter::HitBurnObject; }));
  MousePainter* painter = MousePainter::instance;
  std::set<uint64_t> seen;
  for (engine::GameObject* bubble : game.world.FindGameObjectsWithTag("BubblePop"))
    seen.insert(bubble->GetInstanceID());
  int spawned = 0;
  for (int frame = 0; frame < 300; ++frame) {
    game.world.RunFrames(1);
    for (engine::GameObject* bubble : game.world.FindGameObjectsWithTag("BubblePop")) {
      if (!seen.insert(bubble->GetInstanceID()).second) continue;
      ++spawned;
      EXPECT_EQ(painter->numberOfFrames_1 % 5, 0)
          << "bubble on frame " << painter->numberOfFrames_1;
      EXPECT_EQ(bubble->transform().parent(), &painter->Griddle->transform());
    }
  }
  EXPECT_GE(spawned, 5);
}

// A flame held still on a steak: the steak turns on under it, so the longer
// the hold, the more of it chars.
TEST(Turntable, BurntRateGrowsWithTheHold) {
  float previous = -1;
  for (int hold : {300, 900, 2000}) {
    GrillGame game(OneLevel());
    ASSERT_TRUE(game.RunUntil(InBurnerPhase));
    game.world.RunFrames(60);  // the screen mask fades out
    engine::ScriptedInput finger;
    ASSERT_NE(game.HoldFlameOn(finger, "Steak1", hold), nullptr);
    finger.Release();
    game.world.RunFrames(1);
    game.world.SetInputDriver(&game.bot);  // the bot cooks the rest without dwelling
    ASSERT_TRUE(game.PlayLevels(1));
    float rate = game.bot.reports()[0].burnt_rate;
    EXPECT_GT(rate, previous) << "hold of " << hold << " frames";
    previous = rate;
  }
}
