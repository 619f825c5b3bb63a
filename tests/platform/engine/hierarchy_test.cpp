// The scene tree: re-parenting that keeps the world pose, finding by name or
// path, and objects kept across scene loads.
#include <gtest/gtest.h>

#include "platform/engine/engine.h"

using namespace engine;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4) << what;
}

}  // namespace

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
