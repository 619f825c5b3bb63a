/*
 * Tests the full-screen fade mask and the canvas reference sizes in small worlds built by hand.
 * UIMask measures its fade in frames but its delay in seconds, and reports the end through a
 * callback. CanvasResolution looks up a reference width from the screen's aspect and writes it to
 * scalers on other objects when the world steps. A World must exist before anything is built,
 * because building goes through World::Current().
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_group.h"
#include "progression/canvas_resolution.h"
#include "progression/ui_mask.h"

using namespace engine;
using namespace ember;

namespace {

// The overlay and its CanvasGroup are created before UIMask is added, so the mask can find them
// when the build ends. The overlay is already hidden at that point, with no step run.
UIMask* MakeMask() {
  World::Current().BeginBuild();
  GameObject* root = GameObject::Create("UIMask");
  GameObject* overlay = GameObject::Create("MaskOverlay", root);
  overlay->AddComponent<ui::CanvasGroup>();
  auto* mask = root->AddComponent<UIMask>();
  World::Current().EndBuild();
  return mask;
}

}  // namespace

TEST(UIMask, FadeInCoversAfterFiftyFramesWhateverTheFrameRate) {
  for (int fps : {30, 60, 99}) {
    World world;
    world.time().targetFrameRate = fps;
    UIMask* mask = MakeMask();
    EXPECT_FALSE(mask->maskOverlay01->activeSelf());
    // Frame counts are not negative, so -1 can stand for "not covered yet" in the wait below.
    int coveredAt = -1;
    mask->MaskFadeIn(0, [&] { coveredAt = static_cast<int>(world.time().frameCount); });
    int started = static_cast<int>(world.time().frameCount);
    EXPECT_TRUE(mask->maskOverlay01->activeSelf());
    world.RunUntil([&] { return coveredAt >= 0; }, 200);
    // Counting frames makes the fade's length depend on the rate: 50 frames last about 1.67 s at
    // 30 fps and about 0.5 s at 99 fps.
    EXPECT_EQ(coveredAt - started, UIMask::kFadeFrames) << fps << " fps";
    EXPECT_FLOAT_EQ(mask->opacity(), 1.0f);
    EXPECT_TRUE(mask->maskOverlay01->activeSelf());  // stays shown
  }
}

TEST(UIMask, DelayIsWaitedBeforeTheFadeStarts) {
  World world;
  UIMask* mask = MakeMask();
  bool covered = false;
  mask->MaskFadeIn(1.5f, [&] { covered = true; });
  world.RunSeconds(1.4);
  EXPECT_FALSE(mask->maskOverlay01->activeSelf());
  // About 0.1 s of the delay is left here; the ten extra frames cover it before the fade's own
  // frames are counted.
  world.RunFrames(UIMask::kFadeFrames + 10);
  EXPECT_TRUE(covered);
}

TEST(UIMask, FadeOutWhileHiddenHidesAndCallsBackAtOnce) {
  World world;
  UIMask* mask = MakeMask();
  // With the overlay already transparent there is nothing to fade, so the callback runs inside the
  // MaskFadeOut call itself. Code that passes a callback must be ready for that.
  mask->maskOverlay01->GetComponent<ui::CanvasGroup>()->alpha = 0;
  bool done = false;
  mask->MaskFadeOut(0, [&] { done = true; });
  EXPECT_TRUE(done);
  EXPECT_FALSE(mask->maskOverlay01->activeSelf());
}

TEST(UIMask, FadeOutFromCoveredTakesFiftyFramesAndHides) {
  World world;
  UIMask* mask = MakeMask();
  bool covered = false, uncovered = false;
  mask->MaskFadeIn(0, [&] { covered = true; });
  world.RunUntil([&] { return covered; }, 200);
  mask->MaskFadeOut(0, [&] { uncovered = true; });
  // Stops two frames short of the full fade, so the end is pinned to the last two frames.
  world.RunFrames(UIMask::kFadeFrames - 2);
  EXPECT_FALSE(uncovered);
  world.RunFrames(2);
  EXPECT_TRUE(uncovered);
  EXPECT_FALSE(mask->maskOverlay01->activeSelf());
}

TEST(UIMask, SurvivesSceneLoads) {
  World world;
  SceneManager::RegisterScene("Empty", [] {});
  UIMask* mask = MakeMask();
  SceneManager::LoadScene("Empty");
  world.StepFixed();
  world.StepFixed();
  // Compares the pointer, so a new mask made after the load would fail as surely as a missing one.
  EXPECT_EQ(UIMask::instance.get(), mask);
}

TEST(CanvasResolution, ReferenceWidthFollowsTheScreenAspect) {
  struct Case {
    float aspect;
    int width;
  };
  // Aspect is width divided by height. A width of 0 means the table has no entry, as for 0.39, and
  // the widths stop growing at 1920.
  const Case cases[] = {{0.39f, 0},      {0.4f, 1150}, {0.45f, 1200},  {0.5f, 1300},
                        {0.5625f, 1350}, {0.6f, 1400}, {0.666f, 1500}, {0.714f, 1600},
                        {0.75f, 1800},   {0.8f, 1920}, {1.78f, 1920}};
  for (const Case& c : cases)
    EXPECT_EQ(CanvasResolution::ReferenceWidthFor(c.aspect), c.width) << c.aspect;
}

TEST(CanvasResolution, PortraitAndNarrowScreens) {
  // The aspects are 540/960 = 0.5625, 768/1024 = 0.75 and 300/1000 = 0.3. The first two are in the
  // table; the last is below its range.
  for (auto [w, h, expected] : {std::tuple{540, 960, 1350.0f}, std::tuple{768, 1024, 1800.0f},
                                std::tuple{300, 1000, 800.0f}}) {
    World world;
    world.screen().width = w;
    world.screen().height = h;
    world.BeginBuild();
    auto* scaler = GameObject::Create("Canvas")->AddComponent<ui::CanvasScaler>();
    GameObject::Create("Fit")->AddComponent<CanvasResolution>();
    world.EndBuild();
    world.StepFixed();
    // A screen narrower than 0.4 keeps the scaler's own reference (800 × 600).
    EXPECT_FLOAT_EQ(scaler->referenceResolution.x, expected) << w << "x" << h;
    EXPECT_FLOAT_EQ(scaler->referenceResolution.y, expected == 800.0f ? 600.0f : 1920.0f);
  }
}

// A resized window gets the table again; canvases made later take it at once.
TEST(CanvasResolution, AppliedAgainWhenTheWindowIsResized) {
  World world;
  world.BeginBuild();
  auto* scaler = GameObject::Create("Canvas")->AddComponent<ui::CanvasScaler>();
  GameObject::Create("Fit")->AddComponent<CanvasResolution>();
  world.EndBuild();
  world.StepFixed();
  // No screen size was set, so this is the table's answer for the world's default screen.
  EXPECT_FLOAT_EQ(scaler->referenceResolution.x, 1350.0f);
  world.screen().width = 768;
  world.screen().height = 1024;
  // A single step after the size changes is enough for the new aspect, 0.75, to reach the scaler.
  world.StepFixed();
  EXPECT_FLOAT_EQ(scaler->referenceResolution.x, 1800.0f);
  EXPECT_EQ(CanvasResolution::ReferenceFor(768, 1024, {1080, 1920}), engine::Vector2(1800, 1920));
  // The third argument is the fallback: at aspect 0.3 it comes back unchanged, while 0.75 above
  // replaced its width with 1800.
  EXPECT_EQ(CanvasResolution::ReferenceFor(300, 1000, {1080, 1920}), engine::Vector2(1080, 1920));
}
