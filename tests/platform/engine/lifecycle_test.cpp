/*
 * Checks the order in which a World calls component hooks, by comparing a shared journal of
 * "tag:hook" lines with the exact expected list. AddRecorder attaches a Recorder that writes to
 * the journal, and the tests then create, switch, destroy or load objects between StepFixed calls.
 * Where a journal is used, it is declared before the World, because teardown still writes to it.
 * Other tests cover templates, transform parenting and inherited hooks through plain fields and
 * values.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.h"

using namespace engine;

namespace {

// Records every hook it receives into a shared journal.
struct Recorder : Component {
  std::vector<std::string>* journal = nullptr;
  std::string tag;
  void Note(const char* hook) {
    if (journal) journal->push_back(tag + ":" + hook);
  }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

// The build holds back Awake and OnEnable until journal and tag are set. Without it both hooks
// would run with a null journal and Note would drop them. On an active object they have run by the
// time this returns.
Recorder* AddRecorder(GameObject* go, std::vector<std::string>& journal, std::string tag) {
  World::Current().BeginBuild();
  auto* r = go->AddComponent<Recorder>();
  r->journal = &journal;
  r->tag = std::move(tag);
  World::Current().EndBuild();
  return r;
}

}  // namespace

TEST(Lifecycle, AwakeAtCreationStartNextFrameBeforeUpdate) {
  std::vector<std::string> j;  // outlives the world, which logs into it as it goes
  World world;
  AddRecorder(GameObject::Create("a"), j, "a");
  EXPECT_EQ(j, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
  world.StepFixed();
  world.StepFixed();
  EXPECT_EQ(j,
            (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:Update"}));
}

TEST(Lifecycle, ObjectCreatedDuringUpdateStartsNextFrame) {
  std::vector<std::string> j;  // outlives the world, which logs into it as it goes
  World world;
  struct Spawner : Component {
    std::vector<std::string>* journal;
    // Limits the spawning to the first Update; otherwise the second frame would add another b to
    // the journal.
    bool spawned = false;
    void Update() override {
      if (spawned) return;
      spawned = true;
      AddRecorder(GameObject::Create("b"), *journal, "b");
    }
  };
  // No build is needed here: Spawner has no Awake, and journal is first read in Update, which
  // waits for a frame.
  auto* s = GameObject::Create("s")->AddComponent<Spawner>();
  s->journal = &j;
  world.StepFixed();  // Spawner starts, updates, spawns b
  EXPECT_EQ(j, (std::vector<std::string>{"b:Awake", "b:OnEnable"}));
  world.StepFixed();
  EXPECT_EQ(j, (std::vector<std::string>{"b:Awake", "b:OnEnable", "b:Start", "b:Update"}));
}

TEST(Lifecycle, DestroyIsDeferredChildrenFirstAndHarmlessTwice) {
  std::vector<std::string> j;  // outlives the world, which logs into it as it goes
  World world;
  GameObject* parent = GameObject::Create("p");
  GameObject* child = GameObject::Create("c", parent);
  AddRecorder(parent, j, "p");
  AddRecorder(child, j, "c");
  world.StepFixed();
  // Drops the wake-up and first-frame entries, so the list below covers just the frame that
  // carries out the destroy.
  j.clear();
  Ref<GameObject> ref(parent);
  Ref<Recorder> childRec(child->GetComponent<Recorder>());
  Destroy(parent);
  Destroy(parent);
  EXPECT_TRUE(ref);  // still there until the end of the frame
  world.StepFixed();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRec);
  // Both objects still get their Update in that frame before the teardown, and the second Destroy
  // adds no entries.
  EXPECT_EQ(j, (std::vector<std::string>{"p:Update", "c:Update", "c:OnDisable", "c:OnDestroy",
                                         "p:OnDisable", "p:OnDestroy"}));
  EXPECT_EQ(world.roots().size(), 0u);
}

TEST(Lifecycle, InactiveObjectWakesOnFirstActivationAndStartsOnce) {
  std::vector<std::string> j;  // outlives the world, which logs into it as it goes
  World world;
  GameObject* go = GameObject::Create("x");
  // Must come before AddRecorder: on an active object EndBuild would already run Awake.
  go->SetActive(false);
  AddRecorder(go, j, "x");
  world.StepFixed();
  EXPECT_TRUE(j.empty());
  go->SetActive(true);
  world.StepFixed();
  // Both switches act at once, between frames, so the journal gets OnDisable and OnEnable but no
  // second Awake or Start.
  go->SetActive(false);
  go->SetActive(true);
  world.StepFixed();
  EXPECT_EQ(j, (std::vector<std::string>{"x:Awake", "x:OnEnable", "x:Start", "x:Update",
                                         "x:OnDisable", "x:OnEnable", "x:Update"}));
}

TEST(Lifecycle, BuildDefersAwakeUntilFieldsAreSet) {
  World world;
  struct NeedsValue : Component {
    int value = 0;
    // Tells the outcomes apart: -1 if Awake never ran, 0 if it ran before the template set value,
    // 7 if it ran afterwards.
    int seenInAwake = -1;
    void Awake() override { seenInAwake = value; }
  };
  Resources::RegisterTemplate("Tests/NeedsValue",
                              [](GameObject& root) { root.AddComponent<NeedsValue>()->value = 7; });
  GameObject* go = Instantiate(Resources::LoadTemplate("Tests/NeedsValue"), Vec3::zero, Identity());
  ASSERT_NE(go, nullptr);
  // The name comes from the last part of the template path.
  EXPECT_EQ(go->name(), "NeedsValue(Clone)");
  EXPECT_EQ(go->GetComponent<NeedsValue>()->seenInAwake, 7);
  EXPECT_EQ(Resources::LoadTemplate("Tests/Missing"), nullptr);
  EXPECT_EQ(Instantiate(Resources::LoadTemplate("Tests/Missing")), nullptr);
}

TEST(Scenes, LoadDestroysAllButPersistentAndCallsBackAfterAwake) {
  std::vector<std::string> j;  // outlives the world, which logs into it as it goes
  World world;
  SceneManager::RegisterScene("TestSceneA", [&] { AddRecorder(GameObject::Create("a"), j, "a"); });
  SceneManager::RegisterScene("TestSceneB", [&] { AddRecorder(GameObject::Create("b"), j, "b"); });
  GameObject* keeper = GameObject::Create("keeper");
  DontDestroyOnLoad(keeper);
  world.AddSceneLoadedListener([&](const std::string& name) { j.push_back("loaded:" + name); });
  world.LoadScene("TestSceneA");
  EXPECT_TRUE(j.empty());  // applied at the start of the next frame
  // One frame does the whole load: a wakes, the listener is called, then a starts and updates. The
  // next load tears a down before it can update again, so a:Update appears once.
  world.StepFixed();
  world.LoadScene("TestSceneB");
  world.StepFixed();
  EXPECT_EQ(j,
            (std::vector<std::string>{"a:Awake", "a:OnEnable", "loaded:TestSceneA", "a:Start",
                                      "a:Update", "a:OnDisable", "a:OnDestroy", "b:Awake",
                                      "b:OnEnable", "loaded:TestSceneB", "b:Start", "b:Update"}));
  EXPECT_EQ(world.activeSceneName(), "TestSceneB");
  EXPECT_NE(world.Find("keeper"), nullptr);
  EXPECT_EQ(world.Find("a"), nullptr);
  // An unregistered name leaves the current scene active.
  world.LoadScene("NoSuchScene");
  world.StepFixed();
  EXPECT_EQ(world.activeSceneName(), "TestSceneB");
}

TEST(Transforms, EulerOrderAndParentingKeepWorldPose) {
  World world;
  Quaternion q = Euler(30, 45, 60);
  Vector3 e = EulerAngles(q);
  EXPECT_NEAR(e.x, 30, 1e-3);
  EXPECT_NEAR(e.y, 45, 1e-3);
  EXPECT_NEAR(e.z, 60, 1e-3);
  // A yaw of 90 turns forward to the right, a pitch of 90 looks down.
  Vector3 f = Euler(0, 90, 0) * Vec3::forward;
  EXPECT_NEAR(f.x, 1, 1e-5);
  f = Euler(90, 0, 0) * Vec3::forward;
  EXPECT_NEAR(f.y, -1, 1e-5);

  GameObject* a = GameObject::Create("a");
  a->transform().SetPosition({1, 2, 3});
  a->transform().SetLocalEulerAngles({0, 90, 0});
  a->transform().SetLocalScale({2, 2, 2});
  GameObject* b = GameObject::Create("b");
  b->transform().SetPosition({5, 0, 0});
  // Keeping the world pose changes the local position: the offset from a, (4, -2, -3), turned back
  // by 90 degrees and halved, gives (1.5, -1, 2).
  b->transform().SetParent(&a->transform(), true);
  Vector3 p = b->transform().position();
  EXPECT_NEAR(p.x, 5, 1e-4);
  EXPECT_NEAR(p.y, 0, 1e-4);
  EXPECT_NEAR(p.z, 0, 1e-4);
  GameObject* c = GameObject::Create("c");
  // This local position is kept: scaled it is (2, 0, 0), turned (0, 0, -2), and with a's position
  // added (1, 2, 1).
  c->transform().SetLocalPosition({1, 0, 0});
  c->transform().SetParent(&a->transform(), false);
  p = c->transform().position();  // local x of a points along world -z, scaled by 2
  EXPECT_NEAR(p.x, 1, 1e-4);
  EXPECT_NEAR(p.z, 1, 1e-4);
  EXPECT_EQ(a->transform().Find("c"), &c->transform());
  // b was parented first and holds index 0.
  EXPECT_EQ(c->transform().GetSiblingIndex(), 1);
  c->transform().SetAsFirstSibling();
  EXPECT_EQ(a->transform().GetChild(0), &c->transform());
}

TEST(Lifecycle, UpdateInheritedFromABaseStillRuns) {
  World world;
  struct Counter : Component {
    int updates = 0, lateUpdates = 0;
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }
  };
  struct Derived : Counter {};  // keeps the base's hooks
  auto* d = GameObject::Create("d")->AddComponent<Derived>();
  // Three frames must give three calls of each hook, so the frame that starts the component
  // already updates it.
  world.RunFrames(3);
  EXPECT_EQ(d->updates, 3);
  EXPECT_EQ(d->lateUpdates, 3);
}
