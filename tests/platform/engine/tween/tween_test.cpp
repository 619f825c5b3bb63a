/*
 * Runs tweens and sequences in a World stepped at a fixed 100 frames per second and checks the
 * exact frame at which values arrive and callbacks fire. A tween is made by a DO call, shaped by
 * chained setters, and then advanced by world frames; its handle tells whether it is still active.
 * The tests also cover how tweens end early, by a kill or by the loss of their target, and how
 * sequences place their parts on a shared timeline.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/tween/tween_all.h"
#include "platform/engine/ui/ui.h"

using namespace engine;

namespace {

struct TweenFixture : ::testing::Test {
  World world;
  // At 0.01 s a frame, durations translate directly into frames: 0.1 s is ten.
  void SetUp() override { world.time().targetFrameRate = 100; }
};

}  // namespace

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
  // The loop relies on the enumerators between these two being consecutive; a curve declared
  // outside that range is not tested here.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    Ease ease = static_cast<Ease>(e);
    EXPECT_EQ(EaseEvaluate(ease, 0), 0.0f) << e;
    EXPECT_EQ(EaseEvaluate(ease, 1), 1.0f) << e;
    EXPECT_EQ(EaseEvaluate(ease, 2), 1.0f) << e;  // clamped
  }
  // OutQuad mirrors InQuad: 1 - (1 - 0.5)^2 = 0.75 against 0.5^2 = 0.25.
  EXPECT_NEAR(EaseEvaluate(Ease::OutQuad, 0.5f), 0.75f, 1e-6f);
  EXPECT_NEAR(EaseEvaluate(Ease::InQuad, 0.5f), 0.25f, 1e-6f);
  EXPECT_NEAR(EaseEvaluate(Ease::InOutQuad, 0.5f), 0.5f, 1e-6f);
  EXPECT_GT(EaseEvaluate(Ease::OutBack, 0.7f), 1.0f);  // overshoots, then settles
  EXPECT_LT(EaseEvaluate(Ease::InBack, 0.2f), 0.0f);
}

TEST_F(TweenFixture, MoveLandsOnTheFrameItsDurationEnds) {
  GameObject* go = GameObject::Create("mover");
  int completedAt = -1;
  // Made inside a frame's Update, as game code makes them.
  struct Starter : Component {
    int* completedAt;
    void Start() override {
      DOMove(transform(), {10, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([this] {
        *completedAt = Time::frameCount();
      });
    }
  };
  // Start does not run until the step below, so the pointer is in place before the completion
  // callback can use it.
  go->AddComponent<Starter>()->completedAt = &completedAt;
  world.StepFixed();  // frame 1: Start makes the tween at time 0.01
  world.RunFrames(25);
  EXPECT_NEAR(go->transform().position().x, 5, 1e-3f);  // halfway after 0.25 s
  world.RunFrames(24);
  EXPECT_EQ(completedAt, -1);
  EXPECT_LT(go->transform().position().x, 10);
  world.StepFixed();  // frame 51: 0.5 s after the frame it was made in
  EXPECT_EQ(completedAt, 51);
  EXPECT_EQ(go->transform().position().x, 10);
}

TEST_F(TweenFixture, DelayLoopsAndYoyoEndWhereTheyShould) {
  GameObject* go = GameObject::Create("g");
  // The delay counts once, not per loop: frames 1-10 wait, 11-20 grow the scale to 2, and 21-30
  // bring it back to 1, where the tween ends.
  Tween t = DOScale(go->transform(), 2.0f, 0.1f).SetDelay(0.1f).SetLoops(2, LoopType::Yoyo);
  int steps = 0;
  t.OnStepComplete([&] { ++steps; });
  world.RunFrames(10);
  EXPECT_EQ(go->transform().localScale().x, 1.0f);  // still waiting
  world.RunFrames(10);
  EXPECT_EQ(steps, 1);
  EXPECT_NEAR(go->transform().localScale().x, 2.0f, 1e-4f);
  world.RunFrames(10);
  EXPECT_EQ(steps, 2);
  EXPECT_NEAR(go->transform().localScale().x, 1.0f, 1e-4f);
  EXPECT_FALSE(t.IsActive());

  Tween forever = DOMoveX(go->transform(), 1, 0.1f).SetLoops(-1).SetEase(Ease::Linear);
  // A thousand frames make a hundred loops, and -1 keeps the tween going beyond them.
  world.RunFrames(1000);
  EXPECT_TRUE(forever.IsActive());
  forever.Kill(true);  // completes the loop it is in
  EXPECT_EQ(go->transform().position().x, 1.0f);
  EXPECT_FALSE(forever.IsActive());
}

TEST_F(TweenFixture, SequenceRunsTweensAndCallbacksInTimelineOrder) {
  GameObject* go = GameObject::Create("g");
  std::vector<std::string> log;
  auto note = [&](std::string what) {
    // The text is captured by value because the callback outlives the parameter; the log is shared
    // by reference so that the entries keep their common order.
    return [&log, what] { log.push_back(Str(what, "@", Time::frameCount())); };
  };
  Sequence seq = DOTween::Sequence();
  seq.Append(DOMoveX(go->transform(), 1, 0.1f).OnComplete(note("moved")));
  seq.AppendCallback(note("cb1"));
  seq.Append(DOScale(go->transform(), 3.0f, 0.1f));
  // Join starts together with the last appended tween, at 0.1 s, and ends at 0.15 s. Neither it
  // nor the inserted callback moves the end, so the total is 0.1 + 0.1 + 0.1 s of move, scale and
  // interval.
  seq.Join(DOMoveY(go->transform(), 2, 0.05f));
  seq.InsertCallback(0.05f, note("half"));
  seq.AppendInterval(0.1f);
  seq.AppendCallback(note("cb2"));
  seq.OnComplete(note("done"));
  EXPECT_NEAR(seq.Duration(), 0.3f, 1e-5f);
  world.RunFrames(40);
  // Where times are equal, the order of adding decides: the move's own completion precedes cb1 at
  // frame 10, and cb2 precedes the sequence's completion at frame 30.
  EXPECT_EQ(log, (std::vector<std::string>{"half@5", "moved@10", "cb1@10", "cb2@30", "done@30"}));
  EXPECT_EQ(go->transform().position(), Vector3(1, 2, 0));
  EXPECT_NEAR(go->transform().localScale().x, 3, 1e-5f);

  // The second tween started from where the first left the value.
  GameObject* h = GameObject::Create("h");
  Sequence chain = DOTween::Sequence();
  chain.Append(DOMoveX(h->transform(), 5, 0.1f)).Append(DOMoveX(h->transform(), 6, 0.1f));
  chain.SetLoops(2, LoopType::Restart);
  // One loop takes 20 frames. Frame 15 is inside the move from 5 to 6, frame 25 is halfway through
  // the first move again, and frame 45 is past the end at 40.
  world.RunFrames(15);
  EXPECT_GT(h->transform().position().x, 5);
  world.RunFrames(10);  // second loop: back to the start, then on again
  EXPECT_LT(h->transform().position().x, 5);
  world.RunFrames(20);
  EXPECT_EQ(h->transform().position().x, 6);
}

TEST_F(TweenFixture, TargetDestroyedEndsTheTweenQuietly) {
  GameObject* go = GameObject::Create("doomed");
  bool completed = false, killed = false;
  Tween t = DOMove(go->transform(), {5, 5, 5}, 0.2f).OnComplete([&] { completed = true; });
  t.OnKill([&] { killed = true; });
  Sequence seq = DOTween::Sequence();
  bool seqCalled = false;
  seq.Append(DOScale(go->transform(), 2.0f, 0.1f)).AppendCallback([&] { seqCalled = true; });
  world.RunFrames(5);
  Destroy(go);
  world.RunFrames(30);
  // Losing the target is neither a completion nor a kill: no callback fires, and a sequence
  // holding such a tween ends without reaching its later callbacks.
  EXPECT_FALSE(completed);
  EXPECT_FALSE(killed);
  EXPECT_FALSE(seqCalled);
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(seq.IsActive());
  EXPECT_EQ(DOTween::TotalPlayingTweens(), 0);
}

TEST_F(TweenFixture, UnscaledTweenRunsWhileTimeStandsStill) {
  GameObject* go = GameObject::Create("g");
  auto* group = go->AddComponent<ui::CanvasGroup>();
  Tween scaled = DOMoveX(go->transform(), 1, 0.1f);
  Tween unscaled = DOFade(*group, 0, 0.1f).SetUpdate(true);
  Time::SetTimeScale(0);
  // Twice the fade's length in real time, yet the scaled move has not left 0 and stays active,
  // ready to go on.
  world.RunFrames(20);
  EXPECT_EQ(go->transform().position().x, 0);
  EXPECT_EQ(group->alpha, 0);
  EXPECT_FALSE(unscaled.IsActive());
  EXPECT_TRUE(scaled.IsActive());
  Time::SetTimeScale(1);
  world.RunFrames(10);
  EXPECT_EQ(go->transform().position().x, 1);
}

TEST_F(TweenFixture, KillByTargetAndFromAndUiShortcuts) {
  GameObject* canvas = ui::Layout::CreateCanvas("Canvas", {540, 960});
  GameObject* bar = ui::Layout::CreateUIObject("Bar", canvas);
  auto* image = bar->AddComponent<ui::Image>();
  image->SetFillAmount(0);
  Tween fill = DOFillAmount(*image, 1, 0.1f);
  Tween fade = DOFade(*image, 0.5f, 0.1f);
  DOScale(bar->transform(), 0.0f, 0.1f).From();  // pops in from nothing
  // From applies the given value at once, before a frame has run, and then animates to the scale
  // the object had, which is 1.
  EXPECT_EQ(bar->transform().localScale().x, 0);
  // Killing goes by target: fill and fade belong to the image, while the scale tween belongs to
  // the transform and still finishes below.
  EXPECT_EQ(DOKill(*image), 2);
  EXPECT_FALSE(fill.IsActive());
  EXPECT_FALSE(fade.IsActive());
  Tween anchor = DOAnchorPos(*bar->GetComponent<ui::RectTransform>(), {100, 50}, 0.1f);
  world.RunFrames(10);
  EXPECT_EQ(image->fillAmount(), 0);
  EXPECT_EQ(bar->transform().localScale().x, 1);
  EXPECT_EQ(bar->GetComponent<ui::RectTransform>()->anchoredPosition(), Vector2(100, 50));
  // The offset counts from the canvas centre: 270 + 100 and 480 + 50.
  EXPECT_EQ(bar->transform().position(), Vector3(370, 530, 0));  // screen pixels

  auto material = std::make_shared<Material>("m", ShaderKind::Transparent, Color::Red());
  DOFade(material, 0, 0.1f);
  world.RunFrames(10);
  EXPECT_EQ(material->color(), Color(1, 0, 0, 0));
}

TEST_F(TweenFixture, PunchScaleSwingsAndComesBack) {
  GameObject* go = GameObject::Create("g");
  DOPunchScale(go->transform(), {0.5f, 0.5f, 0.5f}, 0.2f, 4);
  float maxSeen = 1;
  for (int i = 0; i < 20; ++i) {
    world.StepFixed();
    // The swing has come back by the last frame, so its height shows only if the maximum is
    // followed frame by frame.
    maxSeen = std::max(maxSeen, go->transform().localScale().x);
  }
  EXPECT_GT(maxSeen, 1.2f);
  EXPECT_EQ(go->transform().localScale(), Vector3(1, 1, 1));
}

TEST_F(TweenFixture, YoyoSequenceRunsBackThroughItsCallbacks) {
  GameObject* go = GameObject::Create("g");
  std::vector<std::string> log;
  Sequence seq = DOTween::Sequence();
  seq.Append(DOMoveX(go->transform(), 1, 0.1f).SetEase(Ease::Linear));
  seq.AppendCallback([&] { log.push_back(Str("mid@", Time::frameCount())); });
  seq.Append(DOMoveY(go->transform(), 1, 0.1f).SetEase(Ease::Linear));
  seq.SetLoops(2, LoopType::Yoyo);
  // The forward pass takes frames 1-20 and the backward pass 21-40. At frame 30 the second move is
  // fully undone and the first not yet touched, and the callback between them is crossed for the
  // second time.
  world.RunFrames(30);
  EXPECT_NEAR(go->transform().position().y, 0, 1e-4f);  // on the way back
  EXPECT_NEAR(go->transform().position().x, 1, 1e-4f);
  world.RunFrames(20);
  EXPECT_EQ(go->transform().position(), Vector3(0, 0, 0));
  EXPECT_EQ(log, (std::vector<std::string>{"mid@10", "mid@30"}));
  EXPECT_FALSE(seq.IsActive());
}
