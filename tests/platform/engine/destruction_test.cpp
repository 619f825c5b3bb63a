// Destruction requested from inside lifecycle callbacks and routines, and
// world teardown with routines still waiting: each callback runs once, nothing
// is touched after it is freed.
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/engine.h"

using namespace engine;

namespace {

// Runs a hook from the test inside the named callback, and records every hook.
struct Hooked : Component {
  std::vector<std::string>* journal = nullptr;
  std::function<void(Hooked&)> onDisable, onDestroy;
  void Note(const char* hook) {
    if (journal) journal->push_back(name() + ":" + hook);
  }
  void OnDisable() override {
    Note("OnDisable");
    // Runs a copy because the hook may destroy this very component, and the stored function with
    // it. Nothing after the call may touch a member, for the same reason.
    if (auto f = onDisable) f(*this);
  }
  void OnDestroy() override {
    Note("OnDestroy");
    if (auto f = onDestroy) f(*this);
  }
};

// The journal is set after AddComponent without a build section; that loses nothing, as Hooked
// records only OnDisable and OnDestroy. Returns the component so that a test can attach a hook in
// the same statement.
Hooked* AddHooked(GameObject* go, std::vector<std::string>& journal) {
  auto* h = go->AddComponent<Hooked>();
  h->journal = &journal;
  return h;
}

// Counts exact matches, for tests that care how often a callback ran but not in which order
// objects went.
int Count(const std::vector<std::string>& journal, const std::string& entry) {
  return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
}

// Lives as a local in a coroutine frame, so its destructor counts the frame's release whether the
// routine finished or was dropped at a wait. The counter must outlive the World.
struct Tracked {
  int* destroyed;
  ~Tracked() { ++*destroyed; }
};

}  // namespace

TEST(Destruction, OnDestroyThatDestroysAnotherObjectFinishesInTheSameFrame) {
  std::vector<std::string> j;
  World world;
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  GameObject* c = GameObject::Create("c");
  // A chain of both kinds: a's callback queues b while the queue is being worked through, and b's
  // callback destroys c on the spot.
  AddHooked(a, j)->onDestroy = [&](Hooked&) { Destroy(b); };
  AddHooked(b, j)->onDestroy = [&](Hooked&) { DestroyImmediate(c); };
  AddHooked(c, j);
  Ref<GameObject> rb(b), rc(c);
  world.StepFixed();
  Destroy(a);
  // This single frame must also take in what the callbacks add; b left for the next frame would
  // keep rb set.
  world.StepFixed();
  EXPECT_FALSE(rb);
  EXPECT_FALSE(rc);
  EXPECT_EQ(j, (std::vector<std::string>{"a:OnDisable", "a:OnDestroy", "b:OnDisable", "b:OnDestroy",
                                         "c:OnDisable", "c:OnDestroy"}));
  EXPECT_TRUE(world.roots().empty());
}

TEST(Destruction, ParentAndChildDestroyedInOneFrameGetEachCallbackOnce) {
  for (bool childFirst : {true, false}) {
    SCOPED_TRACE(childFirst ? "child queued first" : "parent queued first");
    std::vector<std::string> j;
    World world;
    GameObject* p = GameObject::Create("p");
    GameObject* c = GameObject::Create("c", p);
    AddHooked(p, j);
    AddHooked(c, j);
    world.StepFixed();
    if (childFirst) Destroy(c);
    Destroy(p);
    if (!childFirst) Destroy(c);
    world.StepFixed();
    // The same order either way. When p is handled first it takes c along, child before parent,
    // and the separate request for c then has nothing left to do.
    EXPECT_EQ(
        j, (std::vector<std::string>{"c:OnDisable", "c:OnDestroy", "p:OnDisable", "p:OnDestroy"}));
    EXPECT_TRUE(world.roots().empty());
  }
}

TEST(Destruction, DestroyFromOnDisableIsSafeWhateverDisablesIt) {
  // Deactivation, a deferred destroy and a scene unload all call OnDisable;
  // destroying the object (deferred or at once) from there must not run
  // any callback twice nor touch freed memory.
  SceneManager::RegisterScene("Tests/Empty", [] {});
  enum class Cause { Deactivate, Destroy, SceneLoad };
  for (Cause cause : {Cause::Deactivate, Cause::Destroy, Cause::SceneLoad}) {
    for (bool immediate : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "cause " << int(cause) << " immediate " << immediate);
      std::vector<std::string> j;
      World world;
      GameObject* go = GameObject::Create("x");
      // For Cause::Destroy this asks again for an object that is already being destroyed, so the
      // second request must not restart its callbacks.
      AddHooked(go, j)->onDisable = [immediate](Hooked& h) {
        if (immediate)
          DestroyImmediate(h.gameObject());
        else
          Destroy(h.gameObject());
      };
      // A child without a hook, to show that the rest of the tree still goes when x is destroyed
      // from inside its own callback.
      AddHooked(GameObject::Create("y", go), j);
      Ref<GameObject> ref(go);
      world.StepFixed();
      if (cause == Cause::Deactivate) go->SetActive(false);
      if (cause == Cause::Destroy) Destroy(go);
      if (cause == Cause::SceneLoad) world.LoadScene("Tests/Empty");
      // Carries out whatever is still queued: the deferred destroy or the scene load. The empty
      // scene builds nothing, so no roots may remain.
      world.StepFixed();
      EXPECT_FALSE(ref);
      EXPECT_EQ(Count(j, "x:OnDisable"), 1);
      EXPECT_EQ(Count(j, "x:OnDestroy"), 1);
      EXPECT_EQ(Count(j, "y:OnDestroy"), 1);
      EXPECT_TRUE(world.roots().empty());
    }
  }
}

TEST(Destruction, ChildThatDestroysItsParentAtOnceDoesNotCrash) {
  std::vector<std::string> j;
  World world;
  GameObject* p = GameObject::Create("p");
  GameObject* c1 = GameObject::Create("c1", p);
  GameObject* c2 = GameObject::Create("c2", p);
  AddHooked(p, j);
  // p's destruction comes back to c1, whose own OnDestroy is still running; c1 must not get it
  // twice.
  AddHooked(c1, j)->onDestroy = [p](Hooked&) { DestroyImmediate(p); };
  AddHooked(c2, j);
  world.StepFixed();
  // Only c1 is requested; p and c2 go through its callback.
  Destroy(c1);
  world.StepFixed();
  EXPECT_EQ(Count(j, "c1:OnDestroy"), 1);
  EXPECT_EQ(Count(j, "c2:OnDestroy"), 1);
  EXPECT_EQ(Count(j, "p:OnDestroy"), 1);
  EXPECT_TRUE(world.roots().empty());
}

TEST(Destruction, SiblingsDestroyingEachOtherAtOnceEachGetCallbacks) {
  // While a parent goes, its children's callbacks change the child list.
  std::vector<std::string> j;
  World world;
  GameObject* p = GameObject::Create("p");
  GameObject* a = GameObject::Create("a", p);
  GameObject* b = GameObject::Create("b", p);
  GameObject* c = GameObject::Create("c", p);
  AddHooked(a, j);
  // Takes a out of the child list while p's destruction is working through it. The counts below
  // show that no sibling is skipped or visited twice.
  AddHooked(b, j)->onDestroy = [a](Hooked&) { DestroyImmediate(a); };
  AddHooked(c, j);
  world.StepFixed();
  Destroy(p);
  world.StepFixed();
  for (const char* n : {"a", "b", "c"}) EXPECT_EQ(Count(j, std::string(n) + ":OnDestroy"), 1) << n;
  EXPECT_TRUE(world.roots().empty());
}

TEST(Destruction, RoutinesEndingTheirOwnObject) {
  // A routine that deactivates or destroys its own object runs on to its
  // next wait and then ends; its locals are freed once.
  enum class How { Deactivate, Destroy, DestroyImmediate };
  struct Self : Component {
    How how = How::Deactivate;
    int* freed = nullptr;
    int steps = 0;
    Task Run() {
      Tracked t{freed};
      co_await NextFrame();
      ++steps;
      if (how == How::Deactivate) gameObject()->SetActive(false);
      if (how == How::Destroy) engine::Destroy(gameObject());
      // Comes last of the three because it may free this component at once: from here to the next
      // wait only the coroutine's own frame may be used.
      if (how == How::DestroyImmediate) engine::DestroyImmediate(gameObject());
      co_await NextFrame();
      ++steps;  // never reached
    }
    // Puts the wait one frame deeper, so ending the routine has to release an inner and an outer
    // frame. Only Run holds a Tracked, so the expected count stays 1.
    Task RunNested() { co_await Run(); }
  };
  for (How how : {How::Deactivate, How::Destroy, How::DestroyImmediate}) {
    for (bool nested : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "how " << int(how) << " nested " << nested);
      int freed = 0;
      World world;
      GameObject* go = GameObject::Create("self");
      auto* s = go->AddComponent<Self>();
      s->how = how;
      s->freed = &freed;
      // The raw pointer may dangle after the frames below, so the checks go through the Ref.
      Ref<Self> ref(s);
      s->StartCoroutine(nested ? s->RunNested() : s->Run());
      // More frames than the routine needs: a routine that wrongly survived its second wait would
      // resume and raise steps to 2.
      world.RunFrames(3);
      EXPECT_EQ(freed, 1);
      EXPECT_EQ(world.routineCount(), 0u);
      if (how == How::Deactivate) {
        ASSERT_TRUE(ref);
        EXPECT_EQ(ref->steps, 1);
      } else {
        EXPECT_FALSE(ref);
      }
    }
  }
}

TEST(Destruction, WorldTeardownFreesNestedRoutineFramesAndRefusesNewRoutines) {
  int freed = 0;
  struct Deep : Component {
    int* freed = nullptr;
    Task Inner() {
      Tracked t{freed};
      // Far longer than the two frames run below, so both routines are still waiting when the
      // world goes.
      co_await Seconds(100);
    }
    Task Outer() {
      Tracked t{freed};
      co_await Inner();
    }
    // Starting routines while the world goes must not leak their frames.
    Task Late() {
      Tracked t{freed};
      co_await NextFrame();
    }
    void OnDisable() override { StartCoroutine(Late()); }
    void OnDestroy() override {
      // Tries both ways in during teardown: through a component that can still be found, and
      // straight on the world with no owner.
      if (Deep* other = FindObjectOfType<Deep>()) other->StartCoroutine(other->Late());
      world().StartRoutine(nullptr, Late());
    }
  };
  {
    World world;
    for (const char* name : {"a", "b"}) {
      auto* d = GameObject::Create(name)->AddComponent<Deep>();
      d->freed = &freed;
      d->StartCoroutine(d->Outer());
    }
    world.RunFrames(2);
    // An Outer waiting on its Inner counts as one routine, hence 2 for two objects.
    EXPECT_EQ(world.routineCount(), 2u);
    EXPECT_EQ(freed, 0);
  }
  // Two nested frames each; routines started while the world goes are refused.
  EXPECT_EQ(freed, 4);
}
