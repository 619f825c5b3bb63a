/*
 * Checks input scripts from text to game: how lines become actions, how bad lines are refused, and
 * how the actions reach the game frame by frame. The parsing tests need no world and look at the
 * returned list or at the ScriptError. The playing tests install a driver on a World, step it an
 * exact number of frames and read the static Input state, so the frame counts are part of what is
 * tested.
 */
#include "autoplay/input_script.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/render/camera.h"

using namespace engine;
using autoplay::ParseInputScript;
using autoplay::ScriptError;

namespace {

// Reads a script and makes it the world's input.
std::unique_ptr<autoplay::InputScriptRunner> Play(World& world, const char* text) {
  ScriptError error;
  auto actions = ParseInputScript(text, error);
  EXPECT_TRUE(actions) << error.Describe();
  // A refused script still yields a runner, with no actions, so the expectation above reports the
  // parse error and an empty result is not dereferenced.
  auto runner = std::make_unique<autoplay::InputScriptRunner>(
      world, actions ? std::move(*actions) : std::vector<autoplay::ScriptAction>{});
  // The world gets a bare pointer; the caller owns the runner and must keep it while the world
  // steps.
  world.SetInputDriver(runner.get());
  return runner;
}

TEST(InputScript, ReadsEveryActionAndSkipsComments) {
  ScriptError error;
  auto actions = ParseInputScript(
      "# a comment\n\nwait scene StartScene\nwait active ButtonClaim  # trailing\nwait 1.5s\n"
      "wait 30f\ntap ButtonClaim\ntap 270 480\npress 10 20\nmove 300 500 10f\nhold 2s\n"
      "release\nquit\n",
      error);
  ASSERT_TRUE(actions) << error.Describe();
  ASSERT_EQ(actions->size(), 11u);
  EXPECT_EQ(actions->at(0).line, 3);
  EXPECT_EQ(actions->at(2).seconds, 1.5);
  // The suffix picks the field: 1.5s fills seconds, 30f fills frames.
  EXPECT_EQ(actions->at(3).frames, 30);
  EXPECT_EQ(actions->at(7).frames, 10);
  EXPECT_EQ(actions->at(7).point, Vector2(300, 500));
}

TEST(InputScript, FirstUnreadableLineIsReportedWithItsNumber) {
  for (auto [text, line] : std::vector<std::pair<const char*, int>>{{"wait scene\n", 1},
                                                                    {"quit\ntap\n", 2},
                                                                    {"wait 3\n", 1},
                                                                    {"wait 1.5f\n", 1},
                                                                    {"move 1 2\n", 1},
                                                                    {"press 1 x\n", 1},
                                                                    {"jump\n", 1},
                                                                    {"\n\nhold -1s\n", 3}}) {
    ScriptError error;
    EXPECT_FALSE(ParseInputScript(text, error)) << text;
    EXPECT_EQ(error.line, line) << text;
    // With start position 0, rfind looks only at the beginning, which makes this a prefix test.
    EXPECT_EQ(error.Describe().rfind("line " + std::to_string(line) + ": ", 0), 0u);
  }
}

TEST(InputScript, NumbersBeyondTheirBoundsAreRefusedWithTheReason) {
  // Each of these once ran for ever, queued a step per frame until memory ran
  // out, or cast NaN or 2^31 to int.
  for (auto [text, why] : std::vector<std::pair<const char*, const char*>>{
           {"move 300 500 2147483647f", "frames must be a whole number from 0 to 1000000"},
           {"wait 2147483647f", "frames must be a whole number"},
           {"wait 1e308s", "seconds must be a number from 0 to 10000"},
           {"wait infs", "seconds must be"},
           {"wait nans", "seconds must be"},
           {"hold nanf", "frames must be"},
           {"hold -1s", "seconds must be"},
           {"tap nan 5", "a point is two numbers"},
           {"press 1e9 0", "a point is two numbers"},
           {"move inf 0 5f", "a point is two numbers"},
           {"move 1 2 0f", "a move takes 1 to 1000000 frames"},
           {"move 1 2 2s", "a move takes"},
           {"wait 5x", "a duration is seconds"},
           {"key Nope", "no key \"Nope\""},
           {"key sideways Escape", "cannot read \"key\""},
           {"size 0 960", "a size is two whole numbers from 1 to 16384"},
           {"size 540.5 960", "a size is two whole numbers"},
           {"seed -1", "a seed is a whole number"},
           {"seed 18446744073709551616", "a seed is a whole number"},
           {"advert skipped", "cannot read \"advert\""},
           {"focus away", "cannot read \"focus\""},
           {"release 1e9 0", "a point is two numbers"},
           {"finger 0 at 1 2", "a finger is a whole number from 1 to 100"},
           {"finger 1 at x 2", "a point is two numbers"},
           {"type 5%2", "typed text escapes a character as %XX"},
           {"type %zz", "typed text escapes"}}) {
    ScriptError error;
    EXPECT_FALSE(ParseInputScript(text, error)) << text;
    EXPECT_NE(error.message.find(why), std::string::npos) << text << " -> " << error.message;
  }
  ScriptError error;
  // The limits are inclusive: a wait of exactly 1000000 frames or 10000 seconds parses, as do
  // coordinates of -16384 and 16384.
  EXPECT_TRUE(ParseInputScript("wait 1000000f\nwait 10000s\ntap -16384 16384\n", error))
      << error.Describe();
  // A recording's own lines.
  auto recorded = ParseInputScript(
      "game 0.1.0\nseed 18446744073709551615\ntuning defaults\nstore 0123abcd\nadverts manual\n"
      "size 768 1024\nkey Escape\nkey down F1\nkey up Alpha9\nfocus lost\npaused\nresumed\n"
      "focus gained\nadvert completed\nadvert closed\nadvert failed\nrelease 10.5 20\n"
      "finger 2 at 5 6\nfinger 2 up\ntype 1.5%20kg\n",
      error);
  ASSERT_TRUE(recorded) << error.Describe();
  ASSERT_EQ(recorded->size(), 20u);
  EXPECT_EQ(recorded->back().value, "1.5 kg");
  autoplay::ScriptHeader header = autoplay::ReadScriptHeader(*recorded);
  // Kept as text, 2^64 - 1 survives in full; the table above refuses the value one higher.
  EXPECT_EQ(header.seed, "18446744073709551615");
  EXPECT_EQ(header.store, "0123abcd");
  EXPECT_EQ(recorded->at(7).key, KeyCode::F1);
  // A size action stores its width and height in point.
  EXPECT_EQ(recorded->at(5).point, Vector2(768, 1024));
}

TEST(InputScript, ALongMoveIsWorkedOutFrameByFrame) {
  World world;
  ScriptedInput finger;
  world.SetInputDriver(&finger);
  finger.Press({0, 0});
  finger.MoveTo({1000, 500}, 1'000'000);
  finger.Hold(1'000'000);
  // One step each for the press, the move and the hold, however many frames they last.
  EXPECT_EQ(finger.pendingSteps(), 3u);  // not two million
  // The press takes the first frame; 250,000 of the move's 1,000,000 frames then cover a quarter
  // of the way to (1000, 500), which is (250, 125).
  world.RunFrames(1 + 250'000);
  EXPECT_EQ(Input::mousePosition(), Vector3(250, 125, 0));
  EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST(InputScript, AGameTimeWaitBehindAStillClockFailsWithAClearLine) {
  World world;
  auto script = Play(world, "wait 2s\nquit\n");
  autoplay::InputScriptRunner& runner = *script;
  world.time().timeScale = 0;  // as while a full-screen advert shows
  world.RunFrames(61 * 60);
  EXPECT_FALSE(runner.failed());  // 2 s plus the limit have not passed yet
  // Brings the total to 63 s at 60 frames a second, past the wait and its limit, although game
  // time has not moved.
  world.RunFrames(2 * 60);
  ASSERT_TRUE(runner.failed());
  EXPECT_EQ(runner.error()->line, 1);
  EXPECT_NE(runner.error()->message.find("game time stood still"), std::string::npos);
}

TEST(InputScript, WaitsTapsAndAWaitThatRunsOut) {
  World world;
  auto script = Play(world, "wait 10f\ntap 100 200\nwait active Nobody\nquit\n");
  autoplay::InputScriptRunner& runner = *script;
  world.RunFrames(10);
  EXPECT_FALSE(Input::GetMouseButton(0));
  // The ten waited frames are used up, so the press falls on the eleventh and the release on the
  // twelfth.
  world.StepFixed();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vector3(100, 200, 0));
  world.StepFixed();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  world.RunFrames(61 * 60);
  EXPECT_TRUE(runner.failed());
  EXPECT_EQ(runner.error()->line, 3);
  EXPECT_TRUE(world.quitRequested());
}

TEST(InputScript, TapOnANamedObjectUsesTheMainCamera) {
  World world;
  GameObject* cam = GameObject::Create("Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>();
  cam->transform().SetPosition({0, 0, -10});
  // Straight ahead of the camera, so it projects to the middle of the screen, (270, 480) at 540 by
  // 960.
  GameObject::Create("Target")->transform().SetPosition({0, 0, 0});
  ScriptError error;
  auto actions = ParseInputScript("tap Target\n", error);
  autoplay::InputScriptRunner runner(world, std::move(*actions));
  world.SetInputDriver(&runner);
  world.StepFixed();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_NEAR(Input::mousePosition().x, 270, 0.5);
  EXPECT_NEAR(Input::mousePosition().y, 480, 0.5);
  // True while the button is still down: finished means no action is left to start, not that the
  // tap has been released.
  EXPECT_TRUE(runner.finished());
}

}  // namespace
