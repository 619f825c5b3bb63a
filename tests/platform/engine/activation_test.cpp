// Late enabling and activation: Start always comes before the first Update,
// routines started on activation wait for their own frame, scene loads
// requested in odd places apply once, at the next frame.
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/engine.h"

using namespace engine;

namespace {

// Steps a World frame by frame and compares the exact list of lifecycle hooks and scene events
// that come out. Components write "name:hook" entries into a vector shared by the whole test, so
// one comparison checks order, repeats and absences across objects. The vector is declared before
// the World, so it is still alive for any hook that runs during teardown. Objects are created
// after the World because they join the current one.
struct Journal : Component {
  std::vector<std::string>* out = nullptr;
  std::function<void()> onUpdate;
  void Note(const char* hook) {
    if (out) out->push_back(name() + ":" + hook);
  }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    Note("Update");
    // Calls a copy, since the callback may reset onUpdate while it runs, which would destroy the
    // closure being executed.
    if (auto f = onUpdate) f();
  }
  void OnDisable() override { Note("OnDisable"); }
};

Journal* AddJournal(GameObject* go, std::vector<std::string>& out, bool enabled = true) {
  // The build section holds back Awake and OnEnable until the journal and the enabled flag are
  // set; otherwise they could run while out is still null and go unrecorded.
  World::Current().BeginBuild();
  auto* j = go->AddComponent<Journal>();
  j->out = &out;
  j->SetEnabled(enabled);
  World::Current().EndBuild();
  return j;
}

}  // namespace

TEST(Activation, ComponentEnabledLateStartsBeforeItsFirstUpdate) {
  // Enabled from another component's Update, before or after its own slot
  // in the update order: no Update before Start in either case.
  for (bool enablerFirst : {true, false}) {
    SCOPED_TRACE(enablerFirst ? "enabler updates first" : "enabler updates last");
    std::vector<std::string> j;
    World world;
    Journal* late = nullptr;
    Journal* enabler = nullptr;
    // Update order follows creation order, so creating e before or after late decides which side
    // of late's slot the enabling falls on.
    if (enablerFirst) enabler = AddJournal(GameObject::Create("e"), j);
    late = AddJournal(GameObject::Create("late"), j, false);
    if (!enablerFirst) enabler = AddJournal(GameObject::Create("e"), j);
    world.StepFixed();
    enabler->onUpdate = [&] {
      late->SetEnabled(true);
      enabler->onUpdate = nullptr;
    };
    j.clear();
    world.StepFixed();
    world.StepFixed();
    // Over the two frames late gets one Update, not two: none in the frame that enables it, even
    // when e updates first and late's slot is still to come.
    std::vector<std::string> expected{"e:Update", "late:OnEnable", "late:Start"};
    for (const char* next : enablerFirst ? std::vector{"e:Update", "late:Update"}
                                         : std::vector{"late:Update", "e:Update"})
      expected.push_back(next);
    EXPECT_EQ(j, expected);
  }
}

TEST(Activation, DisabledBeforeItsStartStartsOnceWhenEnabledAgain) {
  std::vector<std::string> j;
  World world;
  Journal* c = AddJournal(GameObject::Create("c"), j);
  c->SetEnabled(false);  // before the frame that would start it
  world.StepFixed();
  c->SetEnabled(true);
  world.StepFixed();
  c->SetEnabled(false);
  c->SetEnabled(true);
  world.StepFixed();
  // Three OnEnable entries but one Start: the first frame passes with c disabled, and the last
  // off-and-on toggle calls both hooks without starting c again.
  EXPECT_EQ(
      j, (std::vector<std::string>{"c:Awake", "c:OnEnable", "c:OnDisable", "c:OnEnable", "c:Start",
                                   "c:Update", "c:OnDisable", "c:OnEnable", "c:Update"}));
}

TEST(Activation, RoutineStartedInOnEnableMidUpdateWaitsForItsOwnFrame) {
  struct OnEnableRoutine : Component {
    std::vector<std::string> seen;
    Task Run() {
      seen.push_back(Str("first@", Time::frameCount()));
      co_await NextFrame();
      seen.push_back(Str("next@", Time::frameCount()));
      co_await EndOfFrame();
      seen.push_back(Str("eof@", Time::frameCount()));
    }
    void OnEnable() override { StartCoroutine(Run()); }
  };
  std::vector<std::string> j;
  World world;
  GameObject* sleeper = GameObject::Create("sleeper");
  // Inactive before the component is added, so OnEnable, and with it the routine, waits for the
  // waker.
  sleeper->SetActive(false);
  auto* r = sleeper->AddComponent<OnEnableRoutine>();
  AddJournal(GameObject::Create("waker"), j)->onUpdate = [&] {
    if (Time::frameCount() == 2) sleeper->SetActive(true);
  };
  world.RunFrames(4);
  // The body runs at once up to its first wait, in frame 2. NextFrame resumes it in frame 3, not
  // later in frame 2, and EndOfFrame still belongs to frame 3.
  EXPECT_EQ(r->seen, (std::vector<std::string>{"first@2", "next@3", "eof@3"}));
  EXPECT_EQ(world.routineCount(), 0u);
}

TEST(Activation, BuilderTogglesExistingObjectsWithTheirCallbacks) {
  // A template or scene builder that switches objects that already exist
  // (a kept UI root, say) gives them OnDisable / Awake and OnEnable as usual;
  // the objects it builds still wake only once the tree is whole.
  std::vector<std::string> j;
  World world;
  GameObject* shown = GameObject::Create("shown");
  AddJournal(shown, j);
  GameObject* hidden = GameObject::Create("hidden");
  hidden->SetActive(false);
  AddJournal(hidden, j);
  world.StepFixed();
  j.clear();
  Resources::RegisterTemplate("Tests/Toggler", [&](GameObject& root) {
    shown->SetActive(false);
    hidden->SetActive(true);
    // AddJournal opens and closes its own build section inside the builder's. Closing the inner
    // one must not wake anything yet, which is why "built" comes before each Awake.
    AddJournal(&root, j);
    j.push_back("built");
  });
  Instantiate(Resources::LoadTemplate("Tests/Toggler"));
  EXPECT_EQ(j,
            (std::vector<std::string>{"shown:OnDisable", "built", "hidden:Awake", "hidden:OnEnable",
                                      "Toggler(Clone):Awake", "Toggler(Clone):OnEnable"}));
}

TEST(SceneLoads, TwoRequestsInAFrameLastWinsAndCallbackRequestsApplyNextFrame) {
  std::vector<std::string> built;
  SceneManager::RegisterScene("Tests/A", [&] { built.push_back("A"); });
  SceneManager::RegisterScene("Tests/B", [&] { built.push_back("B"); });
  SceneManager::RegisterScene("Tests/C", [&] { built.push_back("C"); });
  World world;
  int listener = world.AddSceneLoadedListener([&](const std::string& name) {
    built.push_back("loaded " + name);
    // Requested while B is still being announced, so it only becomes the pending scene.
    if (name == "Tests/B") SceneManager::LoadScene("Tests/C");
  });
  world.LoadScene("Tests/A");
  world.LoadScene("Tests/B");
  world.StepFixed();
  EXPECT_EQ(built, (std::vector<std::string>{"B", "loaded Tests/B"}));
  EXPECT_EQ(world.activeSceneName(), "Tests/B");
  EXPECT_EQ(world.pendingSceneName(), "Tests/C");
  world.StepFixed();
  // A further frame shows that C is loaded once and not again.
  world.StepFixed();
  EXPECT_EQ(built, (std::vector<std::string>{"B", "loaded Tests/B", "C", "loaded Tests/C"}));
  EXPECT_EQ(world.activeSceneName(), "Tests/C");
  world.RemoveSceneLoadedListener(listener);
}
