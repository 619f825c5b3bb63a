/*
 * Drives animators frame by frame at 100 frames per second, so that a frame number reads directly
 * as hundredths of a second, and checks which state they are in, what the clips wrote to the
 * object tree and on which frame events arrived. The fixture builds a small "Customer" tree whose
 * receiver logs the frame of each "Cheer" event; tests use its controller or put their own in its
 * place. Parameters and Play calls are set between frames, and transitions on parameters are seen
 * only after a further step. The last test leaves the animator out and samples a clip directly,
 * keeping one set of bindings while the tree changes under it.
 */
#include <gtest/gtest.h>

#include "platform/engine/anim/anim.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/ui.h"

using namespace engine;

namespace {

// A customer-like controller: "idle" loops; "Exellent" plays once on its trigger
// and goes back to "idle" when it ends.
std::shared_ptr<AnimatorController> CustomerController(std::vector<std::string>* log) {
  auto idle = std::make_shared<AnimationClip>("idle", true);
  // Head's height equals the seconds played within the first second, so 50 frames should leave it
  // at 0.5.
  idle->AddVector3Track("Head", TrackProperty::LocalPosition, {{0, {0, 0, 0}}, {1, {0, 1, 0}}});
  auto cheer = std::make_shared<AnimationClip>("Exellent");
  // The empty path means the animated object itself. Its scale is 1 + 2t: 0.3 s in, that is 1.6.
  cheer->AddVector3Track("", TrackProperty::LocalScale, {{0, {1, 1, 1}}, {0.5f, {2, 2, 2}}});
  cheer->AddFloatTrack("Stars", TrackProperty::Active, {{0, 0}, {0.2f, 1}});
  cheer->AddEvent(0.3f, "Cheer");
  cheer->SetLength(0.5f);
  auto c = std::make_shared<AnimatorController>("Customer");
  c->AddState("idle", idle);
  c->AddState("Exellent", cheer);
  c->AddParameter("Exellent", AnimatorParameterType::Trigger);
  // Holds from whichever state is current. The trigger is used up by the transition, so one
  // SetTrigger gives one run.
  c->AddAnyStateTransition("Exellent").When("Exellent");
  // Exit time counts in clip lengths: 1 is the end of the clip, 0.5 s after it began.
  c->AddTransition("Exellent", "idle").ExitTime(1);
  (void)log;
  return c;
}

// Holds the world and an animated object ready in the "idle" state. The objects live in the world,
// and the raw pointers are good for as long as a test does not destroy them.
struct AnimFixture : ::testing::Test {
  World world;
  GameObject* root = nullptr;
  Animator* animator = nullptr;
  std::vector<std::string> log;

  void SetUp() override {
    // Set before any frame runs, because the frame numbers expected by the tests rest on steps of
    // 0.01 s.
    world.time().targetFrameRate = 100;
    root = GameObject::Create("Customer");
    GameObject::Create("Head", root);
    GameObject::Create("Stars", root);
    auto* receiver = root->AddComponent<AnimationEventReceiver>();
    receiver->On("Cheer", [this] { log.push_back(Str("Cheer@", Time::frameCount())); });
    animator = root->AddComponent<Animator>();
    animator->SetController(CustomerController(&log));
  }
};

}  // namespace

TEST_F(AnimFixture, EventLandsOnTheFrameItsTimeIsReached) {
  world.StepFixed();           // frame 1
  animator->Play("Exellent");  // at game time 0.01
  // Ends on frame 30, 0.29 s after Play, one step short of the event at 0.3 s.
  world.RunFrames(29);
  EXPECT_TRUE(log.empty());
  world.StepFixed();  // frame 31: 0.3 s after it was played
  EXPECT_EQ(log, std::vector<std::string>{"Cheer@31"});
  // 0.3 s of a 0.5 s clip is 0.6.
  EXPECT_NEAR(animator->normalizedTime(), 0.6f, 1e-4f);
  EXPECT_TRUE(root->Find("Stars")->activeSelf());
  EXPECT_NEAR(root->transform().localScale().x, 1.6f, 1e-4f);
}

TEST_F(AnimFixture, TriggerMovesToItsStateWhichReturnsWhenItEnds) {
  world.RunFrames(50);
  EXPECT_TRUE(animator->IsInState("idle"));
  EXPECT_NEAR(root->Find("Head")->transform().localPosition().y, 0.5f, 1e-3f);
  root->Find("Stars")->SetActive(false);

  animator->SetTrigger("Exellent");
  // Frame 51 makes the transition and shows the clip at time 0. Time runs from there, so the event
  // falls on frame 81, which is 51 + 30. After Play, by contrast, the very next frame is already
  // 0.01 s in.
  world.StepFixed();
  EXPECT_EQ(animator->GetCurrentStateName(), "Exellent");
  EXPECT_FALSE(root->Find("Stars")->activeSelf());  // first frame of the clip
  // Up to frame 100, which is 0.49 s into the clip.
  world.RunFrames(49);
  EXPECT_TRUE(animator->IsInState("Exellent"));
  world.StepFixed();  // 0.5 s in: the clip has ended
  EXPECT_TRUE(animator->IsInState("idle"));
  EXPECT_EQ(log, std::vector<std::string>{"Cheer@81"});
  world.RunFrames(100);
  EXPECT_TRUE(animator->IsInState("idle"));  // the trigger was used up

  // Disabled, it stands still; re-enabled, it starts over from its default state.
  animator->SetEnabled(false);
  // Set while the animator is disabled, the trigger is kept: nothing moves for ten frames, and the
  // first step after enabling takes the transition.
  animator->SetTrigger("Exellent");
  world.RunFrames(10);
  EXPECT_TRUE(animator->IsInState("idle"));
  animator->SetEnabled(true);
  world.StepFixed();
  EXPECT_TRUE(animator->IsInState("Exellent"));
}

TEST_F(AnimFixture, BoolTransitionsAndUnknownStates) {
  auto door = std::make_shared<AnimatorController>("Door");
  auto open = std::make_shared<AnimationClip>("Open");
  // A float track on LocalEuler turns the x angle. The clip does not loop, so after 20 frames,
  // twice its 0.1 s, the angle still holds its last key of 90.
  open->AddFloatTrack("", TrackProperty::LocalEuler, {{0, 0}, {0.1f, 90}});
  door->AddState("Closed");
  door->AddState("Open", open);
  door->AddParameter("isOpen", AnimatorParameterType::Bool);
  door->AddTransition("Closed", "Open").When("isOpen");
  door->AddTransition("Open", "Closed").When("isOpen", AnimatorCondition::Mode::IfNot);
  // Replaces the fixture's controller; the animator then begins in "Closed", the first state of
  // the new one.
  animator->SetController(door);
  world.StepFixed();
  EXPECT_TRUE(animator->IsInState("Closed"));
  animator->SetBool("isOpen", true);
  world.RunFrames(20);
  EXPECT_TRUE(animator->IsInState("Open"));
  EXPECT_NEAR(root->transform().localEulerAngles().x, 90, 1e-3f);
  animator->SetBool("isOpen", false);
  world.StepFixed();
  EXPECT_TRUE(animator->IsInState("Closed"));

  LogCapture capture;
  // An unknown name leaves the current state alone and only logs a message.
  animator->Play("Missing");
  EXPECT_TRUE(animator->IsInState("Closed"));
  EXPECT_TRUE(capture.Contains("could not be found"));
}

TEST_F(AnimFixture, ColourTracksDriveUiGraphics) {
  GameObject* canvas = ui::Layout::CreateCanvas("Canvas", {540, 960});
  GameObject* icon = ui::Layout::CreateUIObject("Icon", canvas);
  auto* image = icon->AddComponent<ui::Image>();
  auto clip = std::make_shared<AnimationClip>("fade");
  clip->AddFloatTrack("", TrackProperty::Alpha, {{0, 1}, {0.1f, 0}});
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("fade", clip);
  auto* a = icon->AddComponent<Animator>();
  a->SetController(controller);
  // 0.05 s into a fade of 0.1 s, so alpha is halfway from 1 to 0. Ten more frames run past the
  // end, where it stays at exactly 0.
  world.RunFrames(5);
  EXPECT_NEAR(image->color.a, 0.5f, 1e-3f);
  world.RunFrames(10);
  EXPECT_EQ(image->color.a, 0);
}

TEST_F(AnimFixture, LoopingStateSendsItsEventsEveryLoop) {
  auto spin = std::make_shared<AnimationClip>("spin", true);
  spin->AddEvent(0.25f, "Cheer");
  // The clip has no tracks, so its length is given here. It sets the spacing of the events: 0.25
  // s, then every 0.5 s.
  spin->SetLength(0.5f);
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("spin", spin);
  animator->SetController(controller);
  world.RunFrames(125);  // 1.25 s: events at 0.25, 0.75 and 1.25
  EXPECT_EQ(log, (std::vector<std::string>{"Cheer@25", "Cheer@75", "Cheer@125"}));
  // Whole loops are counted too and not wrapped away: 1.25 s / 0.5 s = 2.5.
  EXPECT_NEAR(animator->normalizedTime(), 2.5f, 1e-3f);
}

// A clip sampled every frame remembers where its paths led; the object a path
// names now must be the one written, after the old one is destroyed or moved away.
TEST(AnimationBindingsTest, PathsFollowTheTreeAsItChanges) {
  World world;
  GameObject* root = GameObject::Create("Root");
  GameObject* arm = GameObject::Create("Arm", root);
  GameObject* hand = GameObject::Create("Hand", arm);
  AnimationClip clip("wave", true);
  // Both keys are equal, so the sampled value does not depend on time and can be compared exactly.
  clip.AddVector3Track("Arm/Hand", TrackProperty::LocalPosition, {{0, {1, 2, 3}}, {1, {1, 2, 3}}});
  // Kept across all the samples below on purpose: a target remembered from an earlier call is what
  // could go stale.
  AnimationBindings bindings;
  auto sampledInto = [&](GameObject* go) {
    // Reset first, or a value left by an earlier sample would pass for a new write.
    go->transform().SetLocalPosition({0, 0, 0});
    clip.Sample(*root, 0.5f, &bindings);
    return go->transform().localPosition() == Vector3(1, 2, 3);
  };
  EXPECT_TRUE(sampledInto(hand));

  // Moved out from under the path: a new hand at the path is the target.
  GameObject* newHand = GameObject::Create("Hand", arm);
  hand->transform().SetParent(nullptr);
  EXPECT_TRUE(sampledInto(newHand));
  EXPECT_FALSE(sampledInto(hand));

  // Renamed: no longer at the path.
  newHand->SetName("Glove");
  EXPECT_FALSE(sampledInto(newHand));

  // Destroyed and made again.
  GameObject* third = GameObject::Create("Hand", arm);
  EXPECT_TRUE(sampledInto(third));
  // The bindings last led to this object. The next sample has to find the fourth hand and must not
  // write to the freed one.
  DestroyImmediate(third);
  GameObject* fourth = GameObject::Create("Hand", arm);
  EXPECT_TRUE(sampledInto(fourth));
}
