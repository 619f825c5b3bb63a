#include <gtest/gtest.h>

#include "../single_process_fixture.h"
#include "flow/process_type.h"
#include "grill/game_manager.h"
#include "minigames/pouring_water/glass_of_water.h"
#include "minigames/pouring_water/water_mat.h"
#include "platform/engine/fx/particle_system.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/ui/ui_layout.h"

using ember::GlassOfWater;
using ember::WaterMat;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr int kFps = 99;  // the game's frame rate (fixed steps headless)

struct PouringGame : SingleProcessGame {
  explicit PouringGame(const std::function<void()>& tuning = nullptr, uint64_t seed = 7)
      : SingleProcessGame("7,4,5", tuning, seed) {}

  GlassOfWater& game() { return *GlassOfWater::instance; }
  WaterMat& glass() { return *game().glassWaterMat; }
  // A screen point above the glass (the pitcher's spout follows the finger's x).
  Vector2 OverGlass() {
    Vector3 s = game().cam->WorldToScreenPoint(game().Glass->transform().position());
    return {s.x, s.y + 200};
  }
  Vector2 BesideGlass() {
    Vector2 p = OverGlass();
    return {p.x < 270 ? p.x + 200 : p.x - 200, p.y};
  }
  bool HandedBack() {
    return RunUntil([] { return !GlassOfWater::instance; }, kFps * 3);
  }
};

TEST(PouringWater, PouringOnTargetFillsTheGlassInTwoSecondsAndWins) {
  PouringGame g;
  ASSERT_TRUE(g.ReachProcess(ProcessType::PouringWater));
  GlassOfWater& game = g.game();
  // The glass and the pitcher stand at the places of the drawn index.
  int i = game.GlassPosIndex;
  EXPECT_EQ(game.transform().parent()->localPosition(), GlassOfWater::kPivotPositions[i]);
  EXPECT_EQ(game.Glass->transform().localPosition(), GlassOfWater::kGlassPositions[i]);

  g.input.Press(g.OverGlass());
  g.input.Hold(kFps * 4);
  ASSERT_TRUE(g.RunUntil([&] { return game.isDone; }, kFps * 4));
  EXPECT_FLOAT_EQ(g.glass().fillAmount(), 1.0f);
  EXPECT_NEAR(game.totalTime, 2.0f, 0.03f);  // half a second of water is left
  EXPECT_NEAR(game.fillAmount, 0.8f, 0.02f);
  EXPECT_FALSE(game.PRBarGroup->activeSelf());
  EXPECT_FALSE(game.PouringWaterGroup->activeSelf());  // the hint went at the first touch
  g.Release();
  ASSERT_TRUE(g.HandedBack());
  EXPECT_EQ(g.PostSteps(7), 1);
  EXPECT_FALSE(g.world.Find("Stream"));  // the stream went with the process
  EXPECT_TRUE(g.RunUntil([] { return ember::GameManager::instance != nullptr; }, kFps * 3));
}

TEST(PouringWater, PouringBesideTheGlassEmptiesThePitcherAndOffersARetry) {
  PouringGame g;
  ASSERT_TRUE(g.ReachProcess(ProcessType::PouringWater));
  GlassOfWater* first = &g.game();
  g.input.Press(g.BesideGlass());
  g.input.Hold(kFps * 4);
  ASSERT_TRUE(g.RunUntil([&] { return first->isDone; }, kFps * 4));
  EXPECT_FLOAT_EQ(first->fillAmount, 1.0f);
  EXPECT_NEAR(first->totalTime, 2.5f, 0.03f);
  EXPECT_FLOAT_EQ(g.glass().fillAmount(), 0.0f);
  g.Release();
  g.world.RunFrames(kFps);
  ASSERT_TRUE(first->PouringWaterResult->activeInHierarchy());
  EXPECT_EQ(g.PostSteps(7), 0);

  // The retry plays the same process again, with a fresh pitcher and glass.
  engine::GameObject* button = first->PouringWaterResult->GetChild(0);
  g.input.Tap(*engine::ui::Layout::ScreenPointOf(button));
  ASSERT_TRUE(g.RunUntil(
      [&] { return GlassOfWater::instance && GlassOfWater::instance.get() != first; }, kFps * 3));
  EXPECT_EQ(ProcessManager::instance->curProcessType, ProcessType::PouringWater);
  EXPECT_FLOAT_EQ(GlassOfWater::instance->fillAmount, 0.0f);
}

// The verdict reads the glass as it is when the pouring ends: the level that
// wins is 90 %, and with retries switched off any glass hands back.
TEST(PouringWater, AGlassOfNinetyPercentWinsAndLessAsksForARetry) {
  struct Case {
    float level;
    bool retryDisabled;
    bool wins;
  };
  for (Case c : {Case{0.9f, false, true}, Case{0.89f, false, false}, Case{0.5f, true, true}}) {
    SCOPED_TRACE(c.level);
    PouringGame g([&] { DataConfig::SetBurner_Disable_RetryProcess(c.retryDisabled); });
    ASSERT_TRUE(g.ReachProcess(ProcessType::PouringWater));
    GlassOfWater* game = &g.game();
    g.glass().SetFillAmount(c.level);
    g.input.Press(g.BesideGlass());
    g.input.Hold(kFps * 4);
    ASSERT_TRUE(g.RunUntil([&] { return game->isDone; }, kFps * 4));
    EXPECT_FLOAT_EQ(g.glass().fillAmount(), c.level);  // nothing landed in it
    g.Release();
    bool handedBack = g.HandedBack();
    EXPECT_EQ(handedBack, c.wins);
    EXPECT_EQ(g.PostSteps(7), c.wins ? 1 : 0);
    if (!c.wins) {
      EXPECT_TRUE(game->PouringWaterResult->activeInHierarchy());
    }
  }
}

TEST(PouringWater, ReleasingKeepsThePouredWaterAndTheStreamFollowsUntilted) {
  PouringGame g;
  ASSERT_TRUE(g.ReachProcess(ProcessType::PouringWater));
  GlassOfWater& game = g.game();
  engine::Transform& pivot = *game.transform().parent();
  engine::Transform& stream = game.Stream->transform();
  engine::Quaternion upright = stream.rotation();

  // Pouring into the glass, sliding along it while pouring.
  g.input.Press(g.OverGlass());
  g.input.Hold(kFps / 2);
  g.input.MoveTo(g.OverGlass() + Vector2(8, 0), kFps / 2);
  g.input.Hold(kFps / 5);
  g.world.RunFrames(kFps / 2 + kFps / 3);
  EXPECT_TRUE(game.Stream->isPlaying());
  EXPECT_LT(engine::Vec3::Distance(stream.position() - pivot.position(), game.distanceVFXStream),
            1e-4f);
  EXPECT_LT(engine::Angle(stream.rotation(), upright), 0.01f);
  EXPECT_GT(pivot.localPosition().y, game.initPos.y + 2);  // lifted
  ASSERT_TRUE(g.RunUntil([&] { return g.input.idle(); }, kFps));
  g.Release();
  float poured = game.fillAmount, level = g.glass().fillAmount();
  ASSERT_GT(level, 0.2f);
  ASSERT_LT(level, 0.9f);

  // Released: upright, the stream off, sinking back; nothing changes meanwhile.
  EXPECT_LT(engine::Angle(pivot.localRotation(), engine::Euler(game.initRotation)), 0.01f);
  EXPECT_FALSE(game.Stream->isPlaying());
  g.world.RunFrames(kFps);
  EXPECT_LT(engine::Vec3::Distance(pivot.localPosition(), game.initPos), 0.011f);
  EXPECT_EQ(game.fillAmount, poured);
  EXPECT_EQ(g.glass().fillAmount(), level);

  // The next press goes on from there and the glass fills up.
  g.input.Press(g.OverGlass());
  g.input.Hold(kFps * 3);
  ASSERT_TRUE(g.RunUntil([&] { return game.isDone; }, kFps * 3));
  EXPECT_FLOAT_EQ(g.glass().fillAmount(), 1.0f);
  EXPECT_NEAR(game.totalTime, 2.0f, 0.05f);
}

TEST(PouringWater, TheBotFillsTheGlass) {
  for (uint64_t seed : {3u, 8u, 21u}) {
    SCOPED_TRACE(seed);
    SingleProcessGame g("7,4,5", nullptr, seed);
    ASSERT_TRUE(g.RunUntil([] { return GlassOfWater::instance != nullptr; }));
    ASSERT_TRUE(g.RunUntil([] { return !GlassOfWater::instance; }, kFps * 10));
    EXPECT_EQ(g.PostSteps(7), 1);  // won at the first try
  }
}

}  // namespace
