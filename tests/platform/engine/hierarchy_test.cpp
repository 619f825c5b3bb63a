// The scene tree: re-parenting that keeps the world pose, finding by name or
// path, and objects kept across scene loads.
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/engine.h"

using namespace engine;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4) << what;
}

// Where the object's local unit axes end up in the world: the whole pose.
void ExpectSameWorldFrame(const Transform& t, const Matrix4x4& before) {
  Matrix4x4 now = t.localToWorldMatrix();
  for (Vector3 p : {Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)})
    ExpectNear(Vector3(now * Vector4(p, 1)), Vector3(before * Vector4(p, 1)), "axis");
}

}  // namespace

TEST(Hierarchy, SetParentKeepsTheWorldPoseUnderARotatedScaledParent) {
  World world;
  GameObject* parent = GameObject::Create("parent");
  parent->transform().SetPosition({1, 2, 3});
  parent->transform().SetLocalEulerAngles({0, 90, 0});
  parent->transform().SetLocalScale({2, 1, 1});  // stretched along its own x, world -z
  GameObject* child = GameObject::Create("child");
  child->transform().SetPosition({4, 0, -1});
  child->transform().SetLocalScale({1, 3, 2});
  Matrix4x4 before = child->transform().localToWorldMatrix();

  child->transform().SetParent(&parent->transform(), true);
  ExpectSameWorldFrame(child->transform(), before);
  ExpectNear(child->transform().lossyScale(), {1, 3, 2}, "lossyScale under the parent");
  // The child's z now runs along the parent's stretched x.
  ExpectNear(child->transform().localScale(), {1, 3, 1}, "localScale under the parent");

  // A grandchild turned against the stretch, then back out to the root.
  GameObject* grandchild = GameObject::Create("grandchild", child);
  grandchild->transform().SetLocalEulerAngles({0, 90, 0});
  Matrix4x4 nested = grandchild->transform().localToWorldMatrix();
  ExpectNear(grandchild->transform().lossyScale(), {2, 3, 1}, "lossyScale of a turned child");
  grandchild->transform().SetParent(nullptr, true);
  ExpectSameWorldFrame(grandchild->transform(), nested);

  // Without worldPositionStays the local values are kept.
  GameObject* kept = GameObject::Create("kept");
  kept->transform().SetLocalPosition({1, 0, 0});
  kept->transform().SetLocalScale({2, 2, 2});
  kept->transform().SetParent(&parent->transform(), false);
  ExpectNear(kept->transform().localPosition(), {1, 0, 0}, "local position kept");
  ExpectNear(kept->transform().position(), {1, 2, 1}, "placed by the parent");
}

TEST(Hierarchy, FindByNameAndPath) {
  World world;
  GameObject* monster = GameObject::Create("Monster");
  GameObject* decoy = GameObject::Create("Arm", monster);  // an Arm without a Hand comes first
  GameObject* arm = GameObject::Create("Arm", monster);
  GameObject* hand = GameObject::Create("Hand", arm);
  GameObject* scene = GameObject::Create("Scene");
  GameObject* deep = GameObject::Create("Monster", scene);
  GameObject* deepArm = GameObject::Create("Leg", deep);
  GameObject* hidden = GameObject::Create("Hidden", monster);
  GameObject::Create("Inside", hidden);
  hidden->SetActive(false);
  (void)decoy;

  struct Case {
    const char* query;
    GameObject* expected;
  };
  const Case worldCases[] = {
      {"Hand", hand},
      {"Monster/Arm/Hand", hand},  // backtracks past the first Arm
      {"/Monster/Arm/Hand", hand},
      {"Arm/Hand", hand},        // a relative path may start below the roots
      {"/Arm/Hand", nullptr},    // a leading slash means from a root
      {"Monster/Leg", deepArm},  // the nested Monster
      {"/Monster/Leg", nullptr},
      {"Hidden", nullptr},  // inactive objects are not found
      {"Monster/Hidden/Inside", nullptr},
      {"Nobody", nullptr},
  };
  for (const Case& c : worldCases) EXPECT_EQ(world.Find(c.query), c.expected) << c.query;

  // From an object: paths are relative, inactive children are found.
  const Case localCases[] = {
      {"Arm/Hand", hand},
      {"Hidden/Inside", hidden->GetChild(0)},
      {"Hand", nullptr},  // not a direct child
      {"Arm/Nobody", nullptr},
  };
  for (const Case& c : localCases) EXPECT_EQ(monster->Find(c.query), c.expected) << c.query;
  EXPECT_EQ(monster->transform().Find("Arm/Hand"), &hand->transform());
}

// Find looks names up in an index; what it finds must stay what a walk from
// the roots finds first, whatever order objects were made, renamed, moved or
// destroyed in, with few or many namesakes.
TEST(Hierarchy, FindByNameFollowsTheTreeNotTheOrderOfCreation) {
  for (int extra : {0, 40}) {
    SCOPED_TRACE(extra ? "many namesakes" : "few namesakes");
    World world;
    GameObject* first = GameObject::Create("First");
    GameObject* second = GameObject::Create("Second");
    GameObject* late = GameObject::Create("Twin", second);  // made first, met second
    GameObject* early = GameObject::Create("Twin", first);
    for (int i = 0; i < extra; ++i) GameObject::Create("Twin", second);
    GameObject::Create("Hand", early);
    EXPECT_EQ(world.Find("Twin"), early);
    EXPECT_EQ(world.Find("Twin/Hand"), early->GetChild(0));

    early->SetName("Renamed");
    EXPECT_EQ(world.Find("Twin"), late);
    EXPECT_EQ(world.Find("Renamed/Hand"), early->GetChild(0));
    early->SetName("Twin");
    early->transform().SetParent(&second->transform(), false);  // now after `late`
    EXPECT_EQ(world.Find("Twin"), late);
    late->SetActive(false);
    EXPECT_EQ(world.Find("Twin"), extra ? second->GetChild(1) : early);
    DestroyImmediate(second);
    EXPECT_EQ(world.Find("Twin"), nullptr);
    EXPECT_EQ(world.Find("Twin/Hand"), nullptr);
  }
}

TEST(Hierarchy, DontDestroyOnLoadOnAChildMovesItToTheRootAndKeepsIt) {
  SceneManager::RegisterScene("Tests/Next", [] { GameObject::Create("fresh"); });
  World world;
  GameObject* parent = GameObject::Create("parent");
  parent->transform().SetPosition({0, 5, 0});
  parent->transform().SetLocalEulerAngles({0, 0, 30});
  GameObject* keep = GameObject::Create("keep", parent);
  keep->transform().SetLocalPosition({1, 0, 0});
  Vector3 worldPos = keep->transform().position();
  Ref<GameObject> parentRef(parent), keepRef(keep);

  DontDestroyOnLoad(keep);
  EXPECT_EQ(keep->parent(), nullptr);
  EXPECT_TRUE(keep->dontDestroyOnLoad());
  EXPECT_FALSE(parent->dontDestroyOnLoad());
  ExpectNear(keep->transform().position(), worldPos, "world position kept");

  world.LoadScene("Tests/Next");
  world.StepFixed();
  EXPECT_FALSE(parentRef);
  ASSERT_TRUE(keepRef);
  EXPECT_NE(world.Find("fresh"), nullptr);
  EXPECT_EQ(world.Find("keep"), keep);
}

// Cached world poses trust the change stamps: every real change must move
// them on, and writing the same value again must not.
TEST(Hierarchy, ChangeStampsMoveOnWithEveryChangeAndOnlyThen) {
  World world;
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  Transform& t = GameObject::Create("child")->transform();
  t.SetParent(&a->transform(), false);
  t.SetLocalPosition({1, 2, 3});

  struct Case {
    const char* what;
    std::function<void()> change;
    bool moves, parentMoves;
  };
  const Case cases[] = {
      {"same position",
       [&] {
         t.SetLocalPosition({1, 2, 3});
       },
       false, false},
      {"position",
       [&] {
         t.SetLocalPosition({1, 2, 4});
       },
       true, false},
      {"world position",
       [&] {
         t.SetPosition({0, 0, 0});
       },
       true, false},
      {"rotation",
       [&] {
         t.SetLocalEulerAngles({0, 30, 0});
       },
       true, false},
      {"same rotation",
       [&] {
         t.SetLocalEulerAngles({0, 30, 0});
       },
       false, false},
      {"rotate",
       [&] {
         t.Rotate({10, 0, 0});
       },
       true, false},
      {"scale",
       [&] {
         t.SetLocalScale({2, 2, 2});
       },
       true, false},
      {"parent, local kept", [&] { t.SetParent(&b->transform(), false); }, true, true},
      {"parent, world kept", [&] { t.SetParent(&a->transform(), true); }, true, true},
      {"same parent", [&] { t.SetParent(&a->transform(), true); }, false, false},
      {"to the root", [&] { t.SetParent(nullptr, false); }, true, true},
  };
  for (const Case& c : cases) {
    const uint64_t stamp = t.stamp(), parentStamp = t.parentStamp();
    c.change();
    EXPECT_EQ(t.stamp() != stamp, c.moves) << c.what;
    EXPECT_EQ(t.parentStamp() != parentStamp, c.parentMoves) << c.what;
    if (c.moves) {
      EXPECT_GT(t.stamp(), std::max(a->transform().stamp(), b->transform().stamp())) << c.what;
    }
  }
}
