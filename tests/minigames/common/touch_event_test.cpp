/*
 * Checks what the touch source sends on each frame and how the list helpers treat bad indexes.
 * Play runs a written finger script in a fresh world and returns the phases and positions heard,
 * so a test can compare whole sequences.
 */
#include <gtest/gtest.h>

#include "minigames/common/touch_event.h"
#include "minigames/common/try_get_value_for_list.h"

using namespace engine;
using ember::MiniGame::TouchEvent;
using ember::MiniGame::TryGetValueForList;
using Info = TouchEvent::TouchInfo;

namespace {

// What the source sent, in order. Positions can be fewer than states, so the two lists do not
// match by index.
struct Heard {
  std::vector<Info> states;
  std::vector<Vector3> positions;
};

// Steps the world until the script is played out and records what the source sent.
Heard Play(bool editor, const std::function<void(ScriptedInput&)>& write, int frames) {
  World world;
  ScriptedInput script;
  world.SetInputDriver(&script);
  auto* source = GameObject::Create("TouchEvent")->AddComponent<TouchEvent>();
  source->isEditor = editor;
  Heard heard;
  source->OnTouchEvent.AddListener([&](Info s) { heard.states.push_back(s); });
  source->OnTouchPosition.AddListener([&](Vector3 p) { heard.positions.push_back(p); });
  world.StepFixed();  // Start
  // Drops anything sent during the start-up step, so the record begins with the script's first
  // frame.
  heard = {};
  write(script);
  for (int i = 0; i < frames; ++i) world.StepFixed();
  return heard;
}

}  // namespace

TEST(TouchEvent, SendsEveryFramesPhaseAndThePositionOnlyWhileDownOrMoving) {
  // One phase per frame: the press, two steps of the move, the release, then an idle frame. The
  // press and the two moves carry a position, which makes three.
  auto tap = [](ScriptedInput& s) {
    s.Press({100, 200});
    s.MoveTo({120, 200}, 2);
    s.Release();
  };
  Heard mouse = Play(true, tap, 5);
  EXPECT_EQ(mouse.states,
            (std::vector<Info>{Info::Began, Info::Moved, Info::Moved, Info::Ended, Info::None}));
  ASSERT_EQ(mouse.positions.size(), 3u);
  EXPECT_EQ(mouse.positions[0], Vector3(100, 200, 0));
  EXPECT_EQ(mouse.positions[2], Vector3(120, 200, 0));

  // The touch source reports a still finger as Stationary and sends no position then.
  auto hold = [](ScriptedInput& s) {
    s.Press({50, 60});
    s.Hold(1);
    s.Release();
  };
  // `false` picks the touch source. The finger rests for a frame, so only the press sends a
  // position.
  Heard touch = Play(false, hold, 4);
  EXPECT_EQ(touch.states,
            (std::vector<Info>{Info::Began, Info::Stationary, Info::Ended, Info::None}));
  EXPECT_EQ(touch.positions, (std::vector<Vector3>{Vector3(50, 60, 0)}));
}

TEST(TryGetValueForList, MissingListNegativeAndPastTheEndAreOutOfRange) {
  std::vector<int> list{7, 8};
  std::vector<const char*> names{"a", nullptr};
  int v = -1;
  EXPECT_TRUE(TryGetValueForList::IsIndexOutOfRange<int>(nullptr, 0));
  EXPECT_TRUE(TryGetValueForList::IsIndexOutOfRange(&list, -1));
  EXPECT_TRUE(TryGetValueForList::IsIndexOutOfRange(&list, 2));
  EXPECT_FALSE(TryGetValueForList::IsIndexOutOfRange(&list, 1));
  // Index 1 is inside the list but holds null, which this variant also counts as out of range.
  EXPECT_TRUE(TryGetValueForList::IsIndexOutOfRangeOrNull(&names, 1));
  EXPECT_FALSE(TryGetValueForList::IsIndexOutOfRangeOrNull(&names, 0));
  EXPECT_FALSE(TryGetValueForList::TryGetValue(&list, 5, v));
  // A failed lookup does not leave the old -1 in place but resets the value to 0.
  EXPECT_EQ(v, 0);
  EXPECT_TRUE(TryGetValueForList::TryGetValue(&list, 1, v));
  EXPECT_EQ(v, 8);
}
