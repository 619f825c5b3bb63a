/*
 * Steps a World frame by frame and checks what game code sees through the static Input calls,
 * first from a ScriptedInput driver, then from keys queued on the world's RawInput. Input is
 * queued first, a StepFixed hands it over, and only then do the tests read it. The last two tests
 * leave input aside and cover object lookup with delayed destruction, and seeded random numbers.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.h"

using namespace engine;

TEST(Input, ScriptedTapGivesDownThenUpAndTouchZeroPhases) {
  World world;
  ScriptedInput script;
  world.SetInputDriver(&script);
  script.Press({100, 200});
  script.MoveTo({110, 200}, 2);
  script.Hold(1);
  script.Release();
  std::vector<TouchPhase> phases;
  std::vector<bool> downs, ups;
  // The script fills five frames: press, two moves, hold, release. The sixth has no touch, so
  // phases gets five entries while downs and ups get six.
  for (int i = 0; i < 6; ++i) {
    world.StepFixed();
    downs.push_back(Input::GetMouseButtonDown(0));
    ups.push_back(Input::GetMouseButtonUp(0));
    if (Input::touchCount() > 0) phases.push_back(Input::GetTouch(0).phase);
  }
  EXPECT_EQ(downs, (std::vector<bool>{true, false, false, false, false, false}));
  EXPECT_EQ(ups, (std::vector<bool>{false, false, false, false, true, false}));
  EXPECT_EQ(phases,
            (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved,
                                     TouchPhase::Stationary, TouchPhase::Ended}));
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 110);
}

// Keys as a window queues them between two frames: every press reaches the
// game, in order, from the next frame on.
TEST(Input, QuickKeyPressesBetweenFramesAreEachDelivered) {
  World world;
  // Joins both flags, so a press and a release seen in one frame would show as "downup" and
  // neither would hide the other.
  auto frameOf = [&](KeyCode key) {
    world.StepFixed();
    return std::string(Input::GetKeyDown(key) ? "down" : "") + (Input::GetKeyUp(key) ? "up" : "");
  };
  RawInput& raw = world.rawInput();
  raw.QueueKey(KeyCode::Escape, true);  // down and up before the frame
  raw.QueueKey(KeyCode::Escape, false);
  raw.QueueKey(KeyCode::F1, true);
  raw.QueueKey(KeyCode::F1, false);
  raw.QueueKey(KeyCode::F1, true);  // pressed twice
  raw.QueueKey(KeyCode::F1, false);
  // A frame takes one change per key, while different keys advance together: this one shows both
  // first presses, and F1's other three changes need three more frames.
  world.StepFixed();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::F1));
  std::vector<std::string> escape, f1;
  for (int i = 0; i < 4; ++i) {
    world.StepFixed();
    escape.push_back(Input::GetKeyUp(KeyCode::Escape)     ? "up"
                     : Input::GetKeyDown(KeyCode::Escape) ? "down"
                                                          : "");
    f1.push_back(Input::GetKeyUp(KeyCode::F1)     ? "up"
                 : Input::GetKeyDown(KeyCode::F1) ? "down"
                                                  : "");
  }
  EXPECT_EQ(escape, (std::vector<std::string>{"up", "", "", ""}));
  EXPECT_EQ(f1, (std::vector<std::string>{"up", "down", "up", ""}));
  // A release of a key that is not down changes nothing and is not delivered.
  raw.QueueKey(KeyCode::Space, false);
  EXPECT_EQ(frameOf(KeyCode::Space), "");
  EXPECT_TRUE(raw.keyEvents.empty());
}

TEST(Input, DragSpreadsFramesEvenlyAlongThePath) {
  World world;
  ScriptedInput script;
  world.SetInputDriver(&script);
  // The path is 200 long, so the four moves cover 50 each and the corner falls on the second. That
  // is seen[2], because seen[0] is the press.
  script.Drag({{0, 0}, {100, 0}, {100, 100}}, 4);
  std::vector<Vector2> seen;
  while (!script.idle()) {
    world.StepFixed();
    seen.push_back(Input::State().mousePosition2());
  }
  ASSERT_EQ(seen.size(), 6u);  // press, four moves, release
  EXPECT_EQ(seen[2], Vector2(100, 0));
  EXPECT_EQ(seen[4], Vector2(100, 100));
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST(Objects, RefsFindsAndInactiveChildren) {
  World world;
  struct Marker : Component {};
  GameObject* root = GameObject::Create("Root");
  GameObject* a = GameObject::Create("A", root);
  GameObject* b = GameObject::Create("B", a);
  b->SetTag("Player");
  b->AddComponent<Marker>();
  // Switching off A takes B with it, so the lookups below skip B's Marker unless they are passed
  // true.
  a->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
  EXPECT_NE(root->GetComponentInChildren<Marker>(true), nullptr);
  EXPECT_EQ(world.Find("B"), nullptr);
  EXPECT_EQ(world.FindObjectOfType<Marker>(), nullptr);
  EXPECT_NE(world.FindObjectOfType<Marker>(true), nullptr);
  a->SetActive(true);
  EXPECT_EQ(world.Find("Root/A/B"), b);
  EXPECT_EQ(world.FindWithTag("Player"), b);
  EXPECT_EQ(b->GetComponentInParent<Marker>(), b->GetComponent<Marker>());

  Ref<Marker> marker(b->GetComponent<Marker>());
  Destroy(b->GetComponent<Marker>(), 0.5f);
  // Ten frames must stay within the 0.5 s delay; RunSeconds then takes the total past it.
  world.RunFrames(10);
  EXPECT_TRUE(marker);
  world.RunSeconds(0.5);
  EXPECT_FALSE(marker);
  EXPECT_NE(world.Find("B"), nullptr);  // only the component went

  Ref<GameObject> ra(a);
  DestroyImmediate(a);
  EXPECT_FALSE(ra);
  EXPECT_EQ(root->transform().childCount(), 0);
}

TEST(Random, RangesAndReplayFromASeed) {
  World world;
  world.random().InitState(42);
  std::vector<int> first;
  bool sawLow = false;
  for (int i = 0; i < 2000; ++i) {
    // The integer form leaves out its upper bound; the float form may return it.
    int v = Random::Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    sawLow |= v == 0;
    float f = Random::Range(1.0f, 2.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 2.0f);
    if (i < 10) first.push_back(v);
  }
  EXPECT_TRUE(sawLow);
  EXPECT_EQ(Random::Range(5, 5), 5);
  world.random().InitState(42);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(Random::Range(0, 3), first[i]);
    // Both kinds of draw advance the same generator, so the replay must repeat the float draw to
    // keep the integers in step.
    Random::Range(1.0f, 2.0f);
  }
}
