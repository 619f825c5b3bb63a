// Finding components by type stays right while components come and go, and
// the main camera follows its tag, its enabled flag and its destruction.
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/render/camera.h"

using namespace engine;

namespace {
struct Base : Component {};
struct Derived : Base {};
struct Other : Component {};
}  // namespace

TEST(FindByType, FollowsAddsDestroysAndCompactionInCreationOrder) {
  World world;
  auto* a = GameObject::Create("a")->AddComponent<Base>();
  GameObject::Create("x")->AddComponent<Other>();
  auto* b = GameObject::Create("b")->AddComponent<Derived>();
  EXPECT_EQ(world.FindObjectsOfType<Base>(), (std::vector<Base*>{a, b}));
  EXPECT_EQ(world.FindObjectsOfType<Derived>(), (std::vector<Derived*>{b}));

  // Added after the first look, destroyed before and after the list compacts.
  auto* c = GameObject::Create("c")->AddComponent<Base>();
  EXPECT_EQ(world.FindObjectsOfType<Base>(), (std::vector<Base*>{a, b, c}));
  DestroyImmediate(a->gameObject());
  EXPECT_EQ(world.FindObjectsOfType<Base>(), (std::vector<Base*>{b, c}));
  world.StepFixed();
  auto* d = GameObject::Create("d")->AddComponent<Derived>();
  EXPECT_EQ(world.FindObjectsOfType<Base>(), (std::vector<Base*>{b, c, d}));
  Destroy(b);
  world.StepFixed();
  EXPECT_EQ(world.FindObjectsOfType<Base>(), (std::vector<Base*>{c, d}));
  EXPECT_EQ(world.FindObjectOfType<Derived>(), d);

  // Made after the last look, then moved by a compaction.
  auto* f = GameObject::Create("f")->AddComponent<Derived>();
  Destroy(world.FindObjectOfType<Other>()->gameObject());
  world.StepFixed();
  EXPECT_EQ(world.FindObjectsOfType<Derived>(), (std::vector<Derived*>{d, f}));
  EXPECT_EQ(world.FindObjectsOfType<Other>(), (std::vector<Other*>{}));

  // Inactive ones only when asked; a second world keeps its own index.
  c->gameObject()->SetActive(false);
  EXPECT_EQ(world.FindObjectOfType<Base>(), d);
  EXPECT_EQ(world.FindObjectOfType<Base>(true), c);
  {
    World other;
    EXPECT_EQ(other.FindObjectOfType<Base>(true), nullptr);
    auto* e = GameObject::Create("e")->AddComponent<Base>();
    EXPECT_EQ(other.FindObjectsOfType<Base>(), (std::vector<Base*>{e}));
  }
  world.MakeCurrent();
  EXPECT_EQ(world.FindObjectsOfType<Base>(true), (std::vector<Base*>{c, d, f}));
  EXPECT_EQ(world.componentCount(), 3u);
}

TEST(FindByType, MainCameraFollowsTagEnabledAndDestruction) {
  World world;
  GameObject* first = GameObject::Create("first");
  auto* firstCam = first->AddComponent<Camera>();
  GameObject* second = GameObject::Create("second");
  auto* secondCam = second->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), nullptr);
  second->SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), secondCam);
  first->SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), firstCam);
  firstCam->SetEnabled(false);
  EXPECT_EQ(Camera::main(), secondCam);
  Destroy(second);
  world.StepFixed();
  EXPECT_EQ(Camera::main(), nullptr);
  firstCam->SetEnabled(true);
  EXPECT_EQ(Camera::main(), firstCam);
}
