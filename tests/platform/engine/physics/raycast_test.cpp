#include <gtest/gtest.h>

#include "physics_test_util.h"

using namespace engine;
using namespace physics_test;

namespace {

// A grid mesh turned, scaled unevenly and moved, so uv must come from the
// mesh's own space and not from world coordinates.
struct RotatedGrid : ::testing::Test {
  World world;
  GameObject* grid = nullptr;
  void SetUp() override {
    grid = GameObject::Create("Grid");
    grid->transform().SetPosition({1, 2, 3});
    grid->transform().SetEulerAngles({70, 30, 10});
    grid->transform().SetLocalScale({2, 1, 0.5f});
    grid->AddComponent<MeshCollider>()->SetSharedMesh(MakeGrid(8));
  }
  // A ray that comes down onto the local point (x, 0, z) from the front side.
  Ray RayOnto(float x, float z, float from = 5) const {
    Vector3 target = grid->transform().TransformPoint({x, 0, z});
    Vector3 up = Vec3::Normalized(grid->transform().TransformDirection({0, 1, 0}));
    return Ray{target + up * from, -up};
  }
};

TEST_F(RotatedGrid, HitCarriesTextureCoordinatePointAndNormal) {
  struct Case {
    float x, z;
  } cases[] = {{0.1f, 0.2f},
               {-0.73f, 0.41f},
               {0.9f, -0.95f},
               {0.25f, 0.5f},  // on a grid line: an edge shared by two triangles
               {0.5f, 0.5f}};  // on a grid corner
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "local point " << c.x << ", " << c.z);
    Ray ray = RayOnto(c.x, c.z);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.gameObject(), grid);
    EXPECT_EQ(hit.transform(), &grid->transform());
    EXPECT_NEAR(hit.textureCoord.x, (c.x + 1) / 2, 1e-4f);
    EXPECT_NEAR(hit.textureCoord.y, (c.z + 1) / 2, 1e-4f);
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    Vector3 expected = grid->transform().TransformPoint({c.x, 0, c.z});
    EXPECT_LT(glm::length(hit.point - expected), 1e-3f);
    EXPECT_GT(glm::dot(hit.normal, -ray.direction), 0.999f);
    EXPECT_GE(hit.triangleIndex, 0);
    EXPECT_LT(hit.triangleIndex, 128);
  }
}

TEST_F(RotatedGrid, FromBehindTheNormalStillFacesTheRay) {
  Ray front = RayOnto(0.3f, -0.2f);
  Ray back{front.GetPoint(10), -front.direction};
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(back, hit));
  EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
  EXPECT_GE(hit.triangleIndex, 0);
  EXPECT_NEAR(hit.textureCoord.x, 0.65f, 1e-4f);
  EXPECT_GT(glm::dot(hit.normal, -back.direction), 0.999f);
}

TEST_F(RotatedGrid, RaycastAllIsSortedAndEachColliderOnce) {
  // Boxes along the ray on both sides of the grid, made out of order.
  Ray ray = RayOnto(0.25f, 0.5f, 8);  // through a shared edge of the grid
  std::vector<std::pair<std::string, float>> boxes = {{"Far", 10}, {"Near", 2}, {"Mid", 6.5f}};
  for (auto& [name, d] : boxes) MakeBox(name, ray.GetPoint(d), Vector3(0.2f));
  auto hits = Physics::RaycastAll(ray);
  std::vector<std::string> names;
  for (auto& h : hits) names.push_back(h.gameObject()->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Near", "Mid", "Grid", "Far"}));
  for (size_t i = 1; i < hits.size(); ++i) EXPECT_LE(hits[i - 1].distance, hits[i].distance);
  EXPECT_NEAR(hits[2].distance, 8.0f, 1e-3f);
  EXPECT_EQ(hits[0].triangleIndex, -1);
}

TEST_F(RotatedGrid, OnADynamicBodyTheHullIsHitAndTheTriangleStillFound) {
  auto* body = AddBody(grid);
  body->SetUseGravity(false);
  world.StepFixed();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(RayOnto(-0.4f, 0.6f), hit));
  EXPECT_EQ(hit.rigidbody(), body);
  EXPECT_GE(hit.triangleIndex, 0);
  EXPECT_NEAR(hit.textureCoord.x, 0.3f, 1e-3f);
  EXPECT_NEAR(hit.textureCoord.y, 0.8f, 1e-3f);
}

TEST(Raycast, LayersTriggersDisabledAndInactiveAreFiltered) {
  World world;
  GameObject* target = MakeBox("Target", {0, 0, 10}, Vector3(1));
  GameObject* trigger = MakeBox("Trigger", {0, 0, 5}, Vector3(1), true);
  GameObject* ignored = MakeBox("Ignored", {0, 0, 3}, Vector3(1));
  ignored->SetLayer(2);  // skipped by the default mask
  GameObject* hidden = MakeBox("Hidden", {0, 0, 2}, Vector3(1));
  hidden->SetActive(false);
  GameObject* off = MakeBox("Off", {0, 0, 1.5f}, Vector3(0.5f));
  off->GetComponent<BoxCollider>()->SetEnabled(false);
  Ray ray{{0, 0, 0}, {0, 0, 1}};
  RaycastHit hit;

  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.gameObject(), trigger) << "triggers are hit by default";
  ASSERT_TRUE(Physics::Raycast(ray, hit, Physics::Infinity, Physics::DefaultRaycastLayers,
                               QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.gameObject(), target);
  ASSERT_TRUE(Physics::Raycast(ray, hit, Physics::Infinity, Physics::AllLayers));
  EXPECT_EQ(hit.gameObject(), ignored);
  target->SetLayer(8);
  EXPECT_FALSE(
      Physics::Raycast(ray, hit, Physics::Infinity, 1 << 9, QueryTriggerInteraction::Collide));
  ASSERT_TRUE(Physics::Raycast(ray, hit, Physics::Infinity, 1 << 8));
  EXPECT_EQ(hit.gameObject(), target);
  EXPECT_FALSE(Physics::Raycast(ray, hit, 4.0f, 1 << 8)) << "beyond maxDistance";

  hidden->SetActive(true);
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.gameObject(), hidden);
  EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
}

TEST(Raycast, MovedCollidersAreSeenAfterTheNextStep) {
  World world;
  GameObject* box = MakeBox("Box", {0, 0, 5}, Vector3(1));
  Ray ray{{0, 0, 0}, {0, 0, 1}};
  EXPECT_TRUE(Physics::Raycast(ray));
  box->transform().SetPosition({3, 0, 5});
  world.StepFixed();
  EXPECT_FALSE(Physics::Raycast(ray));
  box->transform().SetPosition({0, 0, 5});
  Physics::SyncTransforms();
  EXPECT_TRUE(Physics::Raycast(ray));
  // A new scale means a new shape.
  box->transform().SetPosition({1, 0, 5});
  world.StepFixed();
  EXPECT_FALSE(Physics::Raycast(ray));
  box->transform().SetLocalScale({3, 1, 1});
  world.StepFixed();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

}  // namespace

// Poses and owning bodies are remembered per collider while its transform chain
// stays the same; moving an ancestor, changing a centre or adding a body above
// must all reach the simulation.
TEST(Raycast, RememberedPosesFollowAncestorsCentresAndNewBodies) {
  World world;
  GameObject* holder = GameObject::Create("Holder");
  GameObject* box = MakeBox("Box", {0, 0, 5}, Vector3(1));
  box->transform().SetParent(&holder->transform());
  Ray ray{{0, 0, 0}, {0, 0, 1}};
  RaycastHit hit;
  world.GetSystem<PhysicsWorld>().SyncTransforms();
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);

  holder->transform().SetLocalPosition({0, 0, 2});  // only the ancestor moves
  world.GetSystem<PhysicsWorld>().SyncTransforms();
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);

  box->GetComponent<BoxCollider>()->SetCenter({0, 0, 1});
  world.GetSystem<PhysicsWorld>().SyncTransforms();
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);

  Rigidbody* body = AddBody(holder, true);
  world.GetSystem<PhysicsWorld>().SyncTransforms();
  EXPECT_EQ(box->GetComponent<BoxCollider>()->attachedRigidbody(), body);

  GameObject* carrier = GameObject::Create("Carrier");
  Rigidbody* other = AddBody(carrier, true);
  world.GetSystem<PhysicsWorld>().SyncTransforms();
  box->transform().SetParent(&carrier->transform());  // physics is not told
  world.GetSystem<PhysicsWorld>().SyncTransforms();
  EXPECT_EQ(box->GetComponent<BoxCollider>()->attachedRigidbody(), other);

  // A solid on a child moves within its body while the body stands still.
  box->transform().SetLocalPosition({0, 0, 3});
  world.GetSystem<PhysicsWorld>().SyncTransforms();
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
}
