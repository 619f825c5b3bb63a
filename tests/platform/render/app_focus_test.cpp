/*
 * Drives AppFocus by hand and checks the pause state and the events that components receive. Focus
 * and minimising are separate inputs to one paused state, so a pause ends only when neither still
 * asks for it. FocusLog records the callbacks in order, which lets the tests compare whole
 * sequences.
 */
#include "platform/backend/sdl_gl/app_focus.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"

using namespace engine;

namespace {
struct FocusLog : Component {
  std::vector<std::string> events;
  void OnApplicationFocus(bool f) override { events.push_back(f ? "focus" : "blur"); }
  void OnApplicationPause(bool p) override { events.push_back(p ? "pause" : "resume"); }
};
}  // namespace

TEST(AppFocus, LosingFocusPausesByDefaultAndComingBackResumes) {
  World world;
  auto* log = GameObject::Create("log")->AddComponent<FocusLog>();
  std::vector<bool> mutes;
  AppFocus focus(world, true, true, [&](bool m) { mutes.push_back(m); });
  EXPECT_FALSE(focus.SetFocused(false));
  EXPECT_TRUE(focus.paused());
  EXPECT_FALSE(focus.SetFocused(false));  // twice is once
  EXPECT_TRUE(focus.SetFocused(true));    // back: the pacer must forget the time away
  EXPECT_FALSE(focus.paused());
  // The focus event comes before the pause event in both directions, and the repeated loss adds
  // nothing.
  EXPECT_EQ(log->events, (std::vector<std::string>{"blur", "pause", "focus", "resume"}));
  EXPECT_EQ(mutes, (std::vector<bool>{true, false}));
}

TEST(AppFocus, WithoutPauseOnFocusLossOnlyMinimisingPauses) {
  World world;
  auto* log = GameObject::Create("log")->AddComponent<FocusLog>();
  AppFocus focus(world, false, false, {});
  // This gives only the blur; the pause in the expected list comes from minimising.
  focus.SetFocused(false);
  EXPECT_FALSE(focus.paused());
  focus.SetMinimised(true);
  EXPECT_TRUE(focus.paused());
  focus.SetFocused(true);
  EXPECT_TRUE(focus.paused());  // still minimised
  EXPECT_TRUE(focus.SetMinimised(false));
  EXPECT_EQ(log->events, (std::vector<std::string>{"blur", "pause", "focus", "resume"}));

  AppFocus screenshot(world, true, false, {});
  // Once pausing is switched off, minimising no longer pauses either.
  screenshot.SetPausable(false);
  screenshot.SetMinimised(true);
  EXPECT_FALSE(screenshot.paused());
}
