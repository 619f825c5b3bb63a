// A recorded run replays frame for frame: the finger, a quick Esc, a resize,
// the window going away and back, and an advert the Esc closed early.
#include "autoplay/input_recorder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "autoplay/input_script.h"
#include "platform/engine/engine.h"
#include "platform/services/house_ad_overlay.h"
#include "platform/services/service_hub.h"
#include "tests/temp_dir.h"

using namespace engine;

namespace {

// Counts what reached the components.
struct FocusProbe : Component {
  std::string seen;
  void OnApplicationFocus(bool focused) override { seen += focused ? "F" : "f"; }
  void OnApplicationPause(bool paused) override { seen += paused ? "P" : "p"; }
};

// What the game got in one frame.
struct Frame {
  int64_t frame;
  Vector2 pointer;
  bool down, escape;
  int width, height;
  bool advert;
  std::string focus;
  std::vector<Touch> touches;
  std::string typed;
  bool operator==(const Frame& o) const {
    auto same = [](const Touch& a, const Touch& b) {
      return a.fingerId == b.fingerId && a.position == b.position && a.phase == b.phase;
    };
    return frame == o.frame && pointer == o.pointer && down == o.down && escape == o.escape &&
           width == o.width && height == o.height && advert == o.advert && focus == o.focus &&
           typed == o.typed &&
           std::equal(touches.begin(), touches.end(), o.touches.begin(), o.touches.end(), same);
  }
};

std::ostream& operator<<(std::ostream& out, const Frame& f) {
  return out << "frame " << f.frame << " at " << f.pointer.x << "," << f.pointer.y
             << (f.down ? " down" : "") << (f.escape ? " Esc" : "") << " " << f.width << "x"
             << f.height << (f.advert ? " advert" : "") << " " << f.focus << " " << f.touches.size()
             << " touches";
}

// A world with the house adverts of the desktop, one rewarded advert shown at
// frame 30 as the game would; the script plays it.
std::vector<Frame> Play(const std::string& script, bool autoClose, bool windowGoesAway,
                        autoplay::InputRecorder* recorder) {
  World world;
  world.MakeCurrent();
  services::HouseAdSettings settings;
  settings.autoClose = autoClose;
  settings.loadLatencySeconds = 0.1;
  settings.countdownSeconds = 2;
  auto& ads = world.GetSystem<services::ServiceHub>().Install(
      std::make_unique<services::HouseAds>(settings));
  world.GetSystem<services::HouseAdOverlay>().Attach(&ads);
  ads.Initialize();
  ads.LoadRewarded("unit");
  auto* probe = world.CreateObject("Probe")->AddComponent<FocusProbe>();
  autoplay::ScriptError error;
  auto actions = autoplay::ParseInputScript(script, error);
  EXPECT_TRUE(actions) << error.Describe();
  autoplay::InputScriptRunner runner(world,
                                     actions ? *actions : std::vector<autoplay::ScriptAction>{});
  world.SetInputDriver(&runner);
  if (recorder) {
    world.SetInputObserver(recorder);
    ads.AddEndListener([recorder](services::AdOutcome o) { recorder->OnAdvertEnded(o); });
  }
  std::vector<Frame> frames;
  while (!world.quitRequested() && frames.size() < 400) {
    if (world.time().frameCount == 30) ads.ShowRewarded("unit");
    // Fingers of a touch screen, as the window hands them over between frames.
    std::vector<RawTouch>& fingers = world.rawInput().touches;
    if (windowGoesAway && world.time().frameCount == 20) fingers = {{1, {300, 300}}};
    if (windowGoesAway && world.time().frameCount == 22) fingers[0].position = {310, 305.5f};
    if (windowGoesAway && world.time().frameCount == 25) fingers.push_back({2, {50, 60}});
    if (windowGoesAway && world.time().frameCount == 27) fingers.erase(fingers.begin());
    if (windowGoesAway && world.time().frameCount == 29) fingers.clear();
    if (windowGoesAway && world.time().frameCount == 33) world.rawInput().typedText = "7 #%\n";
    if (windowGoesAway && world.time().frameCount == 70) {
      // As the window does between two frames when it loses focus and pauses.
      world.SendApplicationFocus(false);
      world.SendApplicationPause(true);
      world.SendApplicationPause(false);
      world.SendApplicationFocus(true);
    }
    world.StepFixed();
    const InputState& in = world.input();
    frames.push_back({world.time().frameCount, in.mousePosition2(), in.GetMouseButton(0),
                      in.GetKeyDown(KeyCode::Escape), world.screen().width, world.screen().height,
                      ads.showing(), probe->seen, in.touches(), in.inputString()});
  }
  EXPECT_FALSE(runner.failed());
  return frames;
}

TEST(InputRecorder, AScriptedRunWithAnEscAResizeAndAnAdvertClosedEarlyReplays) {
  TempDir dir;
  const std::string script =
      "size 600 1000\n"
      "press 100 100\nmove 150 120.25 5f\nrelease 160 130\n"
      "wait active HouseAdClose\nwait 10f\n"
      "key Escape\n"  // closes the advert long before its countdown ends
      "wait 40f\npress 200 200\nhold 3f\nrelease\nwait 5f\nquit\n";
  autoplay::RecordingHeader header{"0.1.0", 42, "defaults", "fresh", false};
  autoplay::InputRecorder recorder(header, dir.path / "run.rec");
  std::vector<Frame> played = Play(script, false, true, &recorder);
  std::string error;
  ASSERT_TRUE(recorder.Finish(played.back().frame, error)) << error;
  std::ifstream file(dir.path / "run.rec");
  std::string recording((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  for (const char* line :
       {"\nseed 42\n", "\nadverts manual\n", "\nsize 600 1000\n", "\nkey Escape\n",
        "\nadvert closed\n", "\nfocus lost\npaused\n", "\nresumed\nfocus gained\n",
        "\nrelease 160 130\n", "\nfinger 1 at 310 305.5\n", "\nfinger 1 up\n",
        "\ntype 7%20%23%25%0A\n", "\nquit\n"})
    EXPECT_NE(recording.find(line), std::string::npos) << line << "\n" << recording;
  ASSERT_GT(played.size(), 60u);
  EXPECT_EQ(played.back().focus, "fPpF");

  // The replay closes adverts by hand as the recording says, though this
  // provider would close them itself.
  std::vector<Frame> replayed = Play(recording, true, false, nullptr);
  ASSERT_EQ(replayed.size(), played.size());
  for (size_t i = 0; i < played.size(); ++i) ASSERT_EQ(replayed[i], played[i]) << "frame " << i;
}

}  // namespace
