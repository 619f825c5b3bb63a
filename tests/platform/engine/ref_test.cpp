// Weak handles: compared by target across related types, null once destroyed.
#include <gtest/gtest.h>

#include "platform/engine/engine.h"

using namespace engine;

namespace {
struct Marker : Component {};
struct Special : Marker {};
}  // namespace

TEST(Refs, CompareByTargetAndReadNullOnceDestroyed) {
  World world;
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  Special* special = a->AddComponent<Special>();
  Ref<GameObject> ra(a), ra2(a), rb(b), none;
  Ref<Special> rs(special);
  Ref<Marker> rm(rs);  // converted from the derived handle
  Ref<Component> rc(special);

  EXPECT_TRUE(ra == ra2);
  EXPECT_FALSE(ra == rb);
  EXPECT_TRUE(ra != rb);
  EXPECT_TRUE(ra == a);
  EXPECT_TRUE(a == ra);
  EXPECT_TRUE(ra != b);
  EXPECT_TRUE(none == nullptr);
  EXPECT_TRUE(nullptr == none);
  EXPECT_TRUE(ra != nullptr);
  EXPECT_TRUE(rm == rs);
  EXPECT_TRUE(rs == rm);
  EXPECT_TRUE(rc == special);
  EXPECT_TRUE(rm.get() == special);

  Destroy(a);
  EXPECT_TRUE(ra);  // until the end of the frame
  world.StepFixed();
  for (bool isNull : {ra == nullptr, ra2 == nullptr, rs == nullptr, rm == nullptr, rc == nullptr,
                      !ra, ra == none})
    EXPECT_TRUE(isNull);
  EXPECT_FALSE(ra == rb);
  // Stays null when the memory is reused by a newer object.
  GameObject* c = GameObject::Create("c");
  EXPECT_FALSE(ra == c);
  EXPECT_EQ(ra.get(), nullptr);
}
