// A touch screen plays like the mouse: synthetic SDL finger events pushed into
// a real (offscreen) window reach the game as the one pointer.
#include <SDL.h>
#include <gtest/gtest.h>

#include <map>

#include "platform/backend/sdl_gl/sdl_app.h"
#include "render_scene.h"

using namespace engine;

namespace {

SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.tfinger.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;  // 0..1 across the window, from the left
  e.tfinger.y = y;  // 0..1 down the window, from the top
  return e;
}

struct Seen {
  bool held, pressed, released;
  Vector2 position;
  int touches;
};

}  // namespace

TEST(TouchInput, TheFirstFingerIsThePointerASecondIsIgnoredAndLiftingReleases) {
  World world;
  render_test::AddCamera({0, 1, -8});
  // Events pushed in call i reach the game in the step after call i + 1.
  const std::multimap<int, SDL_Event> pushed = {
      {0, Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f)},  // the pointer, at (135, 240)
      {1, Finger(SDL_FINGERDOWN, 8, 0.75f, 0.25f)},  // a second finger: ignored
      {2, Finger(SDL_FINGERMOTION, 8, 0.9f, 0.1f)},  // ... and its moves
      {2, Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f)},  // the pointer moves to (270, 480)
      {3, Finger(SDL_FINGERUP, 8, 0.9f, 0.1f)},      // the second lifts: nothing changes
      {4, Finger(SDL_FINGERUP, 7, 0.5f, 0.5f)},      // the pointer lifts: released
      {5, Finger(SDL_FINGERDOWN, 9, 0.1f, 0.9f)},    // the next finger is the pointer again
  };
  std::vector<Seen> seen;
  WindowOptions o;
  o.width = 540;
  o.height = 960;
  o.rememberSize = false;
  o.fixedStep = true;
  o.pauseOnFocusLoss = false;
  o.maxFrames = 10;
  int call = 0;
  ASSERT_EQ(
      RunWindowed(world, o,
                  [&](World& w) {
                    const InputState& in = w.input();
                    seen.push_back({in.GetMouseButton(0), in.GetMouseButtonDown(0),
                                    in.GetMouseButtonUp(0), in.mousePosition2(), in.touchCount()});
                    auto [from, to] = pushed.equal_range(call++);
                    for (auto it = from; it != to; ++it) {
                      SDL_Event e = it->second;
                      SDL_PushEvent(&e);
                    }
                    return true;
                  }),
      0);
  ASSERT_GE(seen.size(), 8u);
  struct Expect {
    int call;
    bool held, pressed, released;
    Vector2 position;
  } expected[] = {
      {2, true, true, false, {135, 240}},   // pressed where the finger came down
      {3, true, false, false, {135, 240}},  // the second finger neither moves nor presses
      {4, true, false, false, {270, 480}},  // the first one's move is the pointer's
      {5, true, false, false, {270, 480}},  // the second one's lift releases nothing
      {6, false, false, true, {270, 480}},  // the first one's lift is the release
      {7, true, true, false, {54, 96}},     // a new finger is the pointer
  };
  for (const Expect& x : expected) {
    const Seen& s = seen[x.call];
    EXPECT_EQ(s.held, x.held) << "call " << x.call;
    EXPECT_EQ(s.pressed, x.pressed) << "call " << x.call;
    EXPECT_EQ(s.released, x.released) << "call " << x.call;
    EXPECT_NEAR(s.position.x, x.position.x, 1) << "call " << x.call;
    EXPECT_NEAR(s.position.y, x.position.y, 1) << "call " << x.call;
    EXPECT_LE(s.touches, 1) << "call " << x.call << ": the game sees one finger at most";
  }
}
