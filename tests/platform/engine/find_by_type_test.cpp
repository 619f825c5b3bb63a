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
// An interface that sits after Component in its objects, so a cast moves the pointer.
struct Listener {
  virtual ~Listener() = default;
  int heard = 7;
};
struct Hearing : Component, Listener {};
struct HearingDerived : Hearing {};
}  // namespace

// The cast remembered per concrete type answers as dynamic_cast does, the
// first time and every later time, through interfaces at an offset too.
TEST(FindByType, RememberedCastsAnswerAsDynamicCast) {
  World world;
  GameObject* go = GameObject::Create("go");
  Component* parts[] = {go->AddComponent<Other>(), go->AddComponent<Derived>(),
                        go->AddComponent<Hearing>(), go->AddComponent<HearingDerived>()};
  for (int round = 0; round < 3; ++round)
    for (Component* c : parts) {
      EXPECT_EQ(ComponentCast<Listener>(c), dynamic_cast<Listener*>(c));
      EXPECT_EQ(ComponentCast<Base>(c), dynamic_cast<Base*>(c));
      EXPECT_EQ(ComponentCast<const Hearing>(static_cast<const Component*>(c)),
                dynamic_cast<const Hearing*>(c));
      if (Listener* l = ComponentCast<Listener>(c)) {
        EXPECT_EQ(l->heard, 7);
      }
    }
  EXPECT_EQ(ComponentCast<Listener>(static_cast<Component*>(nullptr)), nullptr);
  EXPECT_EQ(go->GetComponent<Listener>(), dynamic_cast<Listener*>(parts[2]));
  EXPECT_EQ(go->GetComponents<Listener>().size(), 2u);
}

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
