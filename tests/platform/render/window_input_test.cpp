// The window's pure parts: where the game sits in a window, how pointer
// positions reach it, the input queue and the remembered window size.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/backend/headless/headless_app.h"
#include "platform/backend/sdl_gl/game_viewport.h"
#include "platform/backend/sdl_gl/pointer_queue.h"
#include "platform/backend/sdl_gl/window_memory.h"
#include "render_scene.h"
#include "tests/temp_dir.h"

using namespace engine;
using namespace render_test;

// The expected width is the smaller of the window's width and three quarters of its height, with
// the rest split evenly between two bars. For 1920x1080 that is 1080 * 3 / 4 = 810, and (1920 -
// 810) / 2 = 555 for x. The full height is kept in every case, so a window narrower than 3:4 gets
// no bars above or below.
TEST(GameViewport, PortraitWindowsAreUsedWholeWiderOnesArePillarboxed) {
  struct Case {
    int w, h;
    int x, width;
  } cases[] = {
      {540, 960, 0, 540},     // the default portrait window
      {400, 960, 0, 400},     // narrower than 3:4: whole window
      {720, 960, 0, 720},     // exactly 3:4
      {1280, 960, 280, 720},  // landscape: bars left and right
      {1920, 1080, 555, 810},
  };
  for (const Case& c : cases) {
    GameViewport v = GameViewport::ForWindow(c.w, c.h);
    EXPECT_EQ(v.x, c.x) << c.w << "x" << c.h;
    EXPECT_EQ(v.width, c.width) << c.w << "x" << c.h;
    EXPECT_EQ(v.y, 0);
    EXPECT_EQ(v.height, c.h);
  }
}

TEST(GameViewport, PointerPositionsTurnIntoGameScreenPixelsFromTheBottomLeft) {
  GameViewport v = GameViewport::ForWindow(1280, 960);
  // The viewport's top-left window pixel is the game's (0, height).
  EXPECT_EQ(v.WindowToScreen({280, 0}), Vector2(0, 960));
  // Window x 1000 is 280 + 720, the game's right edge. The window's bottom row becomes y 0 because
  // the game's y runs upwards.
  EXPECT_EQ(v.WindowToScreen({1000, 960}), Vector2(720, 0));
  // A click on a bar lands outside the game.
  EXPECT_FALSE(v.Contains(v.WindowToScreen({100, 500})));
  // The middle of the window becomes (360, 480), inside 720x960. The bar click above gives x = 100
  // - 280 = -180, left of the game.
  EXPECT_TRUE(v.Contains(v.WindowToScreen({640, 480})));
  // Both fractions are exact in binary, so the round trip can be compared without a tolerance. The
  // point lies on the left bar, so the conversion must not clamp.
  Vector2 p(123.5f, 456.25f);
  EXPECT_EQ(v.ScreenToWindow(v.WindowToScreen(p)), p);
}

TEST(GameViewport, AClickWhereAPointIsDrawnCastsARayThroughItAtEverySize) {
  World world;
  Camera* cam = AddCamera({0, 3, -6});
  cam->transform().SetEulerAngles({25, 0, 0});
  const Vector3 points[] = {{0, 0, 0}, {1.5f, 0.5f, 2}, {-2, 1, 4}};
  for (auto [w, h] : {std::pair{540, 960}, std::pair{1280, 960}}) {
    GameViewport v = GameViewport::ForWindow(w, h);
    // The world gets the viewport's size, not the window's: 720x960 for a 1280x960 window, the
    // same pixels WindowToScreen returns.
    world.screen().width = v.width;
    world.screen().height = v.height;
    for (const Vector3& p : points) {
      // Where the point shows in the window, and the click there, back into the game.
      Vector2 window = v.ScreenToWindow(Vector2(cam->WorldToScreenPoint(p)));
      Vector2 screen = v.WindowToScreen(window);
      Ray ray = cam->ScreenPointToRay({screen.x, screen.y, 0});
      Vector3 toPoint = p - ray.origin;
      // Taking away the part of toPoint that runs along the ray leaves the shortest distance from
      // the point to the ray. This needs a direction of length one.
      float off = glm::length(toPoint - ray.direction * glm::dot(toPoint, ray.direction));
      EXPECT_LT(off, 1e-3f) << w << "x" << h;
    }
  }
}

TEST(PointerQueue, AQuickClickIsAPressOneFrameAndAReleaseTheNext) {
  PointerQueue q;
  RawInput raw;
  InputState input;
  q.MouseMove({10, 10});
  // Press and release are both queued before the first frame. Taken together they would cancel out
  // and the game would miss the click, so ApplyFrame must hold the release back for the next
  // frame.
  q.MouseButton(0, true, {100, 200});
  q.MouseButton(0, false, {104, 200});
  q.MouseMove({300, 300});
  q.ApplyFrame(raw);
  // ApplyFrame fills raw first, then BeginFrame turns it into this frame's state. A press or
  // release shows for one frame only, which the third round checks.
  input.BeginFrame(raw);
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_EQ(input.mousePosition2(), Vector2(100, 200));  // where the press happened
  q.ApplyFrame(raw);
  input.BeginFrame(raw);
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  EXPECT_EQ(input.mousePosition2(), Vector2(300, 300));  // the queue is empty: the latest position
  q.ApplyFrame(raw);
  input.BeginFrame(raw);
  EXPECT_FALSE(input.GetMouseButton(0));
  EXPECT_FALSE(input.GetMouseButtonUp(0));
}

TEST(PointerQueue, FingersGetIdsFromOneAndAQuickTapLastsAFrame) {
  PointerQueue q;
  RawInput raw;
  InputState input;
  // The system's ids 9001 and 42 become 1 and 2, in the order the fingers came down.
  q.FingerDown(9001, {50, 50});
  q.FingerDown(42, {60, 60});
  q.FingerUp(42, {60, 60});  // lifted before the frame
  q.ApplyFrame(raw);
  input.BeginFrame(raw);
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.GetTouch(0).fingerId, 1);
  EXPECT_EQ(input.GetTouch(1).fingerId, 2);
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);
  q.FingerMove(9001, {55, 50});
  q.ApplyFrame(raw);
  input.BeginFrame(raw);
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  // The lift queued before the first frame arrives only now, and the ended touch is still counted
  // in this frame.
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Ended);
  // Focus lost: every finger and button lets go.
  q.MouseButton(0, true, {1, 1});
  // This frame delivers the press, so ReleaseAll has a held button to let go of.
  q.ApplyFrame(raw);
  q.ReleaseAll();
  // Two frames are allowed, since a released finger may still be listed as ended in the first.
  q.ApplyFrame(raw);
  q.ApplyFrame(raw);
  EXPECT_TRUE(raw.touches.empty());
  EXPECT_FALSE(raw.mouseButtons[0]);
}

TEST(WindowMemory, SizeSurvivesARestartAndBadFilesAreIgnored) {
  TempDir temp("ember-window-memory");
  const std::filesystem::path& dir = temp.path;
  EXPECT_FALSE(WindowMemory::Load(dir));
  WindowMemory m{600, 1000, true};
  ASSERT_TRUE(m.Save(dir));
  auto back = WindowMemory::Load(dir);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 600);
  EXPECT_EQ(back->height, 1000);
  EXPECT_TRUE(back->fullscreen);
  // Text that is not JSON, JSON that is not an object, and an object holding only a 5x5 size.
  for (const char* bad : {"{not json", "[1,2]", "{\"width\": 5, \"height\": 5}"}) {
    // The unnamed stream closes at the end of the statement, so the text is on disk before Load
    // reads it.
    std::ofstream(WindowMemory::FileIn(dir)) << bad;
    EXPECT_FALSE(WindowMemory::Load(dir)) << bad;
  }
}

TEST(WindowMemory, SizesReadAsWidthByHeight) {
  struct Case {
    const char* text;
    bool ok;
    int w, h;
  } cases[] = {{"540x960", true, 540, 960}, {"1280X720", true, 1280, 720}, {"540", false, 0, 0},
               {"x960", false, 0, 0},       {"540x960x2", false, 0, 0},    {"-5x960", false, 0, 0},
               {"10x10", false, 0, 0}};
  for (const Case& c : cases) {
    int w = 0, h = 0;
    EXPECT_EQ(ParseWindowSize(c.text, w, h), c.ok) << c.text;
    // The numbers are compared only after a success; what a refused text leaves in w and h is not
    // fixed here.
    if (c.ok) {
      EXPECT_EQ(w, c.w);
      EXPECT_EQ(h, c.h);
    }
  }
}

TEST(HeadlessApp, StopsAtTheFrameLimitTheCallbackOrQuit) {
  {
    World world;
    HeadlessResult r = RunHeadless(world, {120});
    EXPECT_EQ(r.frames, 120);
    EXPECT_TRUE(r.reachedFrameLimit);
    EXPECT_NEAR(world.time().time, 2.0, 1e-6);  // 120 frames at 60 per second
  }
  {
    World world;
    // The callback returns false once frameCount reaches 10, and that frame still counts in the
    // result.
    HeadlessResult r = RunHeadless(world, {}, [](World& w) { return w.time().frameCount < 10; });
    EXPECT_EQ(r.frames, 10);
    EXPECT_TRUE(r.stoppedByCallback);
  }
  {
    World world;
    // Quit ends the run at frame 5 although the callback keeps returning true and the limit is
    // 1000.
    HeadlessResult r = RunHeadless(world, {1000}, [](World& w) {
      if (w.time().frameCount == 5) w.Quit();
      return true;
    });
    EXPECT_EQ(r.frames, 5);
    EXPECT_TRUE(r.quitRequested);
  }
}
