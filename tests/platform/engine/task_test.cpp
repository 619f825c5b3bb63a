/*
 * Steps a World by hand and checks in which frame coroutines resume and when they end. A body runs
 * inside StartCoroutine up to its first wait; from then on StepFixed or RunFrames drives it, and
 * the tests compare recorded frame numbers, step counts and routineCount. GameObject::Create and
 * Time are given no world, so a test makes its World before using them.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.h"

using namespace engine;

namespace {

struct Waiter : Component {
  std::vector<int64_t> frames;
  bool finished = false;
  Task WaitSeconds(double s) {
    co_await Seconds(s);
    frames.push_back(Time::frameCount());
    finished = true;
  }
  Task WaitReal(double s) {
    co_await RealSeconds(s);
    frames.push_back(Time::frameCount());
    finished = true;
  }
  Task Child() {
    co_await NextFrame();
    frames.push_back(Time::frameCount());
  }
  Task Parent() {
    frames.push_back(Time::frameCount());
    co_await Child();
    co_await Child();
    finished = true;
  }
};

struct Tracked {
  bool* destroyed;
  ~Tracked() { *destroyed = true; }
};

}  // namespace

TEST(Tasks, GameTimeWaitLandsOnTheRightFrameAndStandsStillAtScaleZero) {
  World world;
  world.time().targetFrameRate = 100;
  auto* w = GameObject::Create("w")->AddComponent<Waiter>();
  world.StepFixed();  // frame 1, t = 0.01
  w->StartCoroutine(w->WaitSeconds(0.5));
  world.RunFrames(49);
  EXPECT_FALSE(w->finished);
  world.StepFixed();  // frame 51, t = 0.51
  ASSERT_TRUE(w->finished);
  EXPECT_EQ(w->frames[0], 51);

  auto* z = GameObject::Create("z")->AddComponent<Waiter>();
  auto* r = GameObject::Create("r")->AddComponent<Waiter>();
  // Both waits start at t = 0.51. Twenty frames at scale 0 bring 0.2 s of real time but no game
  // time, so r gets its 0.1 s while z still needs ten full frames afterwards.
  z->StartCoroutine(z->WaitSeconds(0.1));
  r->StartCoroutine(r->WaitReal(0.1));
  Time::SetTimeScale(0);
  world.RunFrames(20);
  EXPECT_FALSE(z->finished);
  EXPECT_TRUE(r->finished);
  Time::SetTimeScale(1);
  world.RunFrames(10);
  EXPECT_TRUE(z->finished);
}

TEST(Tasks, AwaitedTasksRunInsideTheirParent) {
  World world;
  auto* w = GameObject::Create("w")->AddComponent<Waiter>();
  world.StepFixed();
  w->StartCoroutine(w->Parent());
  EXPECT_EQ(w->frames, (std::vector<int64_t>{1}));  // ran at once up to its first wait
  // The second Child starts in the frame where the first one ends, so two waits take two frames
  // and the return to Parent costs none.
  world.RunFrames(2);
  EXPECT_EQ(w->frames, (std::vector<int64_t>{1, 2, 3}));
  EXPECT_TRUE(w->finished);
  EXPECT_EQ(world.routineCount(), 0u);
}

TEST(Tasks, DeactivationAndDestructionEndRoutinesAndFreeLocals) {
  World world;
  struct Holder : Component {
    bool* destroyed;
    int steps = 0;
    Task Run() {
      // Run never leaves its loop, so this local dies only when the coroutine itself is destroyed.
      Tracked t{destroyed};
      for (;;) {
        ++steps;
        co_await NextFrame();
      }
    }
  };
  bool destroyedA = false, destroyedB = false;
  GameObject* a = GameObject::Create("a");
  auto* ha = a->AddComponent<Holder>();
  // Must be set before StartCoroutine, which runs the body at once and reads the pointer into the
  // Tracked local.
  ha->destroyed = &destroyedA;
  ha->StartCoroutine(ha->Run());
  GameObject* b = GameObject::Create("b");
  auto* hb = b->AddComponent<Holder>();
  hb->destroyed = &destroyedB;
  hb->StartCoroutine(hb->Run());
  world.RunFrames(3);
  // One step came inside StartCoroutine and three from the frames.
  EXPECT_EQ(ha->steps, 4);
  a->SetActive(false);
  EXPECT_TRUE(destroyedA);
  a->SetActive(true);
  world.RunFrames(3);
  EXPECT_EQ(ha->steps, 4);  // reactivation does not restart it
  // Unlike SetActive(false), whose effect was checked on the spot, Destroy is given a frame before
  // the check.
  Destroy(b);
  world.StepFixed();
  EXPECT_TRUE(destroyedB);
  EXPECT_EQ(world.routineCount(), 0u);
}

TEST(Tasks, StopCoroutineFromOutsideAndEndOfFrame) {
  World world;
  struct Looper : Component {
    int n = 0;
    int eof = 0;
    Task Loop() {
      for (;;) {
        ++n;
        co_await NextFrame();
      }
    }
    Task Eof() {
      co_await EndOfFrame();
      ++eof;
    }
  };
  auto* l = GameObject::Create("l")->AddComponent<Looper>();
  Coroutine c = l->StartCoroutine(l->Loop());
  l->StartCoroutine(l->Eof());
  world.StepFixed();
  EXPECT_EQ(l->eof, 1);
  l->StopCoroutine(c);
  world.RunFrames(3);
  // One pass ran inside StartCoroutine and one in the first frame; after the stop there are no
  // more.
  EXPECT_EQ(l->n, 2);
  EXPECT_EQ(world.routineCount(), 0u);
}
