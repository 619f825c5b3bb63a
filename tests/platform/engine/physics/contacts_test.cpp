#include <gtest/gtest.h>

#include "physics_test_util.h"

using namespace engine;
using namespace physics_test;

namespace {

// Moves its object along x by a fixed amount each frame, from a fixed start.
struct Slider : Component {
  Vector3 start{0, 0, 0};
  float perFrame = 0.1f;
  int frames = 0;
  void Update() override {
    ++frames;
    transform().SetPosition(start + Vector3(perFrame * frames, 0, 0));
  }
};

struct TriggerScene : ::testing::Test {
  std::vector<std::string> log;  // outlives the world, whose teardown still reports exits
  World world;
  GameObject* zone = nullptr;
  GameObject* mover = nullptr;
  void SetUp() override {
    world.time().targetFrameRate = 50;  // one physics step per frame
    zone = MakeBox("Zone", {0, 0, 0}, Vector3(1), true);
    zone->AddComponent<ContactLog>()->lines = &log;
    mover = MakeBox("Mover", {-2.05f, 0, 0}, Vector3(0.2f));
    AddBody(mover, true);
    auto* slider = mover->AddComponent<Slider>();
    slider->start = {-2.05f, 0, 0};
    mover->AddComponent<ContactLog>()->lines = &log;
  }
};

// The physics step of frame f sees the mover at -2.05 + 0.1 (f - 1): it first
// overlaps the zone (|x| < 0.6) at frame 16 and last at frame 27.
TEST_F(TriggerScene, KinematicBodyMovedByItsTransformEntersAndLeavesOnExactFrames) {
  world.RunFrames(40);
  EXPECT_EQ(log, (std::vector<std::string>{"16:Enter:Mover", "16:Enter:Zone", "28:Exit:Mover",
                                           "28:Exit:Zone"}));
  EXPECT_EQ(zone->GetComponent<ContactLog>()->stays, 27 - 16);
}

TEST_F(TriggerScene, LeavingTheWorldWhileInsideDeliversOneExit) {
  // Between frames 3 and 4: a destroy waits for the end of frame 4, the others act at once.
  struct Case {
    const char* how;
    void (*leave)(GameObject*);
    const char* exit;
  } cases[] = {
      {"Destroy", [](GameObject* go) { Destroy(go); }, "4:Exit:Body"},
      {"SetActive(false)", [](GameObject* go) { go->SetActive(false); }, "3:Exit:Body"},
      {"collider disabled",
       [](GameObject* go) { go->GetComponent<BoxCollider>()->SetEnabled(false); }, "3:Exit:Body"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    std::vector<std::string> lines;
    World w;
    w.time().targetFrameRate = 50;
    GameObject* zoneObj = MakeBox("Zone", {0, 0, 0}, Vector3(1), true);
    zoneObj->AddComponent<ContactLog>()->lines = &lines;
    GameObject* body = MakeBox("Body", {0, 0, 0}, Vector3(0.2f));
    AddBody(body)->SetUseGravity(false);
    w.RunFrames(3);
    ASSERT_EQ(lines, (std::vector<std::string>{"1:Enter:Body"}));
    c.leave(body);
    w.RunFrames(3);
    EXPECT_EQ(lines, (std::vector<std::string>{"1:Enter:Body", c.exit}));
    EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, -5}, {0, 0, 1}}, Physics::Infinity,
                                  Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore));
  }
}

TEST(Collisions, FallingBallReportsOneEnterWithTheImpactOnBothSides) {
  std::vector<std::string> log;
  World world;
  world.time().targetFrameRate = 50;
  GameObject* plate = MakeBox("Plate", {0, -0.1f, 0}, {4, 0.2f, 4});
  auto* plateLog = plate->AddComponent<ContactLog>();
  plateLog->lines = &log;
  GameObject* ball = GameObject::Create("Ball");
  ball->transform().SetPosition({0, 2, 0});
  ball->AddComponent<SphereCollider>()->SetRadius(0.1f);
  AddBody(ball);
  auto* ballLog = ball->AddComponent<ContactLog>();
  world.RunFrames(150);  // falls, lands, settles
  ASSERT_EQ(ballLog->collisions.size(), 1u);
  const Collision& hit = ballLog->collisions[0];
  EXPECT_EQ(hit.gameObject, plate);
  EXPECT_EQ(hit.rigidbody, nullptr);
  ASSERT_GE(hit.contactCount(), 1);
  EXPECT_GT(hit.GetContact(0).normal.y, 0.99f) << "from the plate towards the ball";
  EXPECT_NEAR(hit.GetContact(0).point.y, 0, 0.05f);  // a step may sink it a little
  // About sqrt(2 g h) = 6 m/s, the plate's velocity minus the ball's.
  EXPECT_GT(hit.relativeVelocity.y, 5.0f);
  ASSERT_EQ(plateLog->collisions.size(), 1u);
  EXPECT_EQ(plateLog->collisions[0].gameObject, ball);
  EXPECT_LT(plateLog->collisions[0].GetContact(0).normal.y, -0.99f);
  EXPECT_NEAR(ball->transform().position().y, 0.1f, 0.01f);
}

}  // namespace

namespace {

TEST(Compound, ChildColliderMovesWithTheBodyAndBothObjectsHearTheTrigger) {
  std::vector<std::string> log;  // outlives the world, whose teardown still reports exits
  World world;
  world.time().targetFrameRate = 50;
  GameObject* zone = MakeBox("Zone", {0, -2, 0}, {4, 1, 4}, true);
  zone->AddComponent<ContactLog>()->lines = &log;
  GameObject* tray = GameObject::Create("Tray");
  AddBody(tray);
  tray->AddComponent<ContactLog>()->lines = &log;
  GameObject* handle = GameObject::Create("Handle", tray);
  handle->transform().SetLocalPosition({1, 0, 0});
  handle->AddComponent<BoxCollider>()->SetSize(Vector3(0.2f));
  handle->AddComponent<ContactLog>()->lines = &log;

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray{{1, 5, 0}, {0, -1, 0}}, hit));
  EXPECT_EQ(hit.gameObject(), handle);
  EXPECT_EQ(hit.transform(), &tray->transform()) << "a hit names the body's transform";
  EXPECT_EQ(hit.rigidbody(), tray->GetComponent<Rigidbody>());
  EXPECT_EQ(handle->GetComponent<BoxCollider>()->attachedRigidbody(),
            tray->GetComponent<Rigidbody>());

  // The tray falls with its handle; tray and handle both hear the zone, once.
  ASSERT_TRUE(world.RunUntil([&] { return !log.empty(); }, 100));
  world.RunFrames(2);
  std::vector<std::string> kinds;
  for (auto& line : log) kinds.push_back(line.substr(line.find(':') + 1));
  EXPECT_EQ(kinds, (std::vector<std::string>{"Enter:Handle", "Enter:Zone", "Enter:Zone"}));
  EXPECT_NEAR(handle->transform().position().x, 1.0f, 1e-3f);
}

}  // namespace

namespace {

// Handlers that tear down what they touch, as game code does: a frame turns
// its collider off when a food claims it, a splat destroys the drop at once.
struct Claimer : Component {
  int enters = 0;
  void OnTriggerEnter(Collider* other) override {
    ++enters;
    if (other->gameObject()->name() == "Frame") other->SetEnabled(false);
    if (other->gameObject()->name() == "Drop") DestroyImmediate(other->gameObject());
  }
};

TEST(Contacts, HandlersMayDisableOrDestroyWhatTheyTouch) {
  World world;
  world.time().targetFrameRate = 50;
  GameObject* food = MakeBox("Food", {0, 0, 0}, Vector3(1), true);
  AddBody(food, true);
  auto* claimer = food->AddComponent<Claimer>();
  GameObject* frame = MakeBox("Frame", {0.2f, 0, 0}, Vector3(0.5f));
  GameObject* drop = MakeBox("Drop", {-0.2f, 0, 0}, Vector3(0.2f));
  AddBody(drop)->SetUseGravity(false);
  drop->AddComponent<Claimer>();
  world.RunFrames(5);
  EXPECT_EQ(claimer->enters, 2);
  EXPECT_FALSE(frame->GetComponent<BoxCollider>()->enabled());
  EXPECT_EQ(world.Find("Drop"), nullptr);
  frame->GetComponent<BoxCollider>()->SetEnabled(true);  // freed again: claimed again
  world.RunFrames(2);
  EXPECT_EQ(claimer->enters, 3);
}

}  // namespace

namespace {

TEST(Collisions, FastSmallBodyDoesNotPassThroughAThinBoard) {
  World world;
  world.time().targetFrameRate = 50;
  MakeBox("Board", {0, 0, 0}, {2, 0.05f, 2});
  GameObject* grain = GameObject::Create("Grain");
  grain->transform().SetPosition({0, 3, 0});
  grain->AddComponent<SphereCollider>()->SetRadius(0.05f);
  auto* body = AddBody(grain, false, 0.01f);
  body->SetVelocity({0, -40, 0});  // 0.8 m a step
  world.RunFrames(50);
  EXPECT_NEAR(grain->transform().position().y, 0.075f, 0.02f);
}

}  // namespace
