#include <gtest/gtest.h>

#include "physics_test_util.h"

using namespace engine;
using namespace physics_test;

namespace {

// A body resting on a floor long enough for Bullet to put it to sleep.
struct RestingBody : ::testing::Test {
  World world;
  GameObject* box = nullptr;
  Rigidbody* body = nullptr;
  void SetUp() override {
    world.time().targetFrameRate = 50;
    MakeBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
    box = MakeBox("Box", {0, 0.25f, 0}, Vector3(0.5f));
    body = AddBody(box, false, 2);
    world.RunSeconds(4);
    ASSERT_TRUE(body->IsSleeping()) << "the body should have fallen asleep on the floor";
  }
  float Highest(double seconds) {
    float top = box->transform().position().y;
    for (double t = 0; t < seconds; t += 0.02) {
      world.StepFixed();
      top = std::max(top, box->transform().position().y);
    }
    return top;
  }
};

TEST_F(RestingBody, ImpulseAndVelocityChangeLiftASleepingBody) {
  struct Case {
    ForceMode mode;
    float expectedUpSpeed;
  } cases[] = {{ForceMode::Impulse, 4.0f / 2}, {ForceMode::VelocityChange, 4.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    world.RunSeconds(4);
    ASSERT_TRUE(body->IsSleeping());
    body->AddForce({0, 4, 0}, c.mode);
    EXPECT_FALSE(body->IsSleeping());
    EXPECT_NEAR(body->velocity().y, c.expectedUpSpeed, 1e-4f);
    // v^2 / 2g above the resting height of 0.25
    float rise = c.expectedUpSpeed * c.expectedUpSpeed / (2 * 9.81f);
    EXPECT_NEAR(Highest(1.5) - 0.25f, rise, 0.05f);
  }
}

TEST_F(RestingBody, GravityChangeReachesASleepingBody) {
  Physics::SetGravity({0, 5, 0});
  EXPECT_EQ(Physics::gravity(), Vector3(0, 5, 0));
  world.RunSeconds(1);
  EXPECT_GT(box->transform().position().y, 2.0f);
  Physics::SetGravity({0, -9.81f, 0});
  world.RunSeconds(2);
  EXPECT_LT(box->transform().position().y, 1.0f);
}

TEST_F(RestingBody, NothingMovesAtTimeScaleZero) {
  float resting = box->transform().position().y;
  body->AddForce({0, 4, 0}, ForceMode::VelocityChange);
  Time::SetTimeScale(0);
  int steps = Physics::Current().stepCount();
  world.RunFrames(20);
  EXPECT_EQ(Physics::Current().stepCount(), steps);
  EXPECT_EQ(box->transform().position().y, resting);
  Time::SetTimeScale(1);
  world.RunFrames(5);
  EXPECT_GT(box->transform().position().y, resting + 0.2f);
}

// A box on a board tilted about z; its friction with the board decides whether it holds.
struct Slope {
  World world;
  GameObject* board;
  GameObject* box;
  explicit Slope(const PhysicMaterial& material, float degrees) {
    world.time().targetFrameRate = 50;
    board = MakeBox("Board", {0, 0, 0}, {6, 0.2f, 2});
    board->transform().SetEulerAngles({0, 0, degrees});
    Vector3 up = board->transform().up();
    box = MakeBox("Box", up * 0.36f, Vector3(0.5f));
    box->transform().SetEulerAngles({0, 0, degrees});
    AddBody(box);
    board->GetComponent<BoxCollider>()->SetMaterial(material);
    box->GetComponent<BoxCollider>()->SetMaterial(material);
  }
  // How far the box moved along the board in `seconds`.
  float Slid(double seconds) {
    Vector3 before = box->transform().position();
    world.RunSeconds(seconds);
    return glm::length(box->transform().position() - before);
  }
};

TEST(Friction, CombinesLikeAGameEngineNotByMultiplying) {
  PhysicMaterial average;  // 0.6 and 0.6 average to 0.6: holds at 20 degrees (tan 20 = 0.36)
  PhysicMaterial half;
  half.staticFriction = half.dynamicFriction = 0.5f;  // still holds on average
  PhysicMaterial multiplied = half;
  multiplied.frictionCombine = PhysicMaterialCombine::Multiply;  // 0.25: slides
  PhysicMaterial ice;
  ice.staticFriction = 0;
  ice.frictionCombine = PhysicMaterialCombine::Minimum;  // with a 0.6 board: 0
  struct Case {
    const char* name;
    PhysicMaterial material;
    bool slides;
  } cases[] = {{"average", average, false},
               {"half", half, false},
               {"multiply", multiplied, true},
               {"minimum", ice, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Slope slope(c.material, 20);
    if (c.material.frictionCombine == PhysicMaterialCombine::Minimum)
      slope.board->GetComponent<BoxCollider>()->SetMaterial(average);
    float slid = slope.Slid(1.5);
    if (c.slides)
      EXPECT_GT(slid, 0.5f);
    else
      EXPECT_LT(slid, 0.02f);
  }
}

TEST(Friction, BoxRestingAt20DegreesSlidesOffWhenTheBoardTurnsTo45) {
  Slope slope(PhysicMaterial{}, 20);
  auto* body = slope.box->GetComponent<Rigidbody>();
  slope.world.RunSeconds(4);
  EXPECT_LT(glm::length(slope.box->transform().position() - slope.board->transform().up() * 0.36f),
            0.03f);
  ASSERT_TRUE(body->IsSleeping());
  // The board is a static collider: turning it must wake what rests on it.
  slope.board->transform().SetEulerAngles({0, 0, 45});
  slope.world.RunSeconds(2);
  EXPECT_LT(slope.box->transform().position().y, -1.0f) << "slid off the board and fell";
}

TEST(Friction, AMaterialChangeReachesWhatAlreadyRestsOnTheBoard) {
  Slope slope(PhysicMaterial{}, 20);
  slope.world.RunSeconds(4);
  ASSERT_TRUE(slope.box->GetComponent<Rigidbody>()->IsSleeping());
  PhysicMaterial slippery;
  slippery.staticFriction = slippery.dynamicFriction = 0.05f;
  slippery.frictionCombine = PhysicMaterialCombine::Minimum;
  slope.board->GetComponent<BoxCollider>()->SetMaterial(slippery);
  EXPECT_GT(slope.Slid(1), 0.5f);
}

TEST(Kinematic, MovePositionArrivesAtTheNextStep) {
  World world;
  world.time().targetFrameRate = 50;
  GameObject* lift = MakeBox("Lift", {0, 0, 0}, Vector3(1));
  auto* body = AddBody(lift, true);
  world.StepFixed();
  body->MovePosition({0, 1, 0});
  EXPECT_EQ(lift->transform().position(), Vector3(0, 0, 0));
  world.StepFixed();
  EXPECT_EQ(lift->transform().position(), Vector3(0, 1, 0));
  EXPECT_EQ(body->position(), Vector3(0, 1, 0));
  auto near = Physics::OverlapSphere({0, 1.6f, 0}, 0.2f);
  ASSERT_EQ(near.size(), 1u);
  EXPECT_EQ(near[0]->gameObject(), lift);
  EXPECT_TRUE(Physics::OverlapSphere({0, 2.0f, 0}, 0.2f).empty());
}

TEST(Kinematic, TransformMovesPushDynamicBodiesAndSwitchingKeepsThePose) {
  World world;
  world.time().targetFrameRate = 50;
  MakeBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
  GameObject* pusher = MakeBox("Pusher", {-1, 0.5f, 0}, {0.2f, 1, 2});
  auto* pusherBody = AddBody(pusher, true);
  GameObject* crate = MakeBox("Crate", {0, 0.25f, 0}, Vector3(0.5f));
  AddBody(crate);
  world.RunSeconds(3);  // the crate settles and sleeps
  for (int i = 1; i <= 50; ++i) {
    pusher->transform().SetPosition({-1 + 0.04f * i, 0.5f, 0});
    world.StepFixed();
  }
  EXPECT_GT(crate->transform().position().x, 0.9f) << "pushed ahead of the pusher";
  EXPECT_GT(crate->transform().position().x, pusher->transform().position().x + 0.3f);

  // Turned dynamic where it stands, a push moves it until the floor's friction stops it.
  pusherBody->SetIsKinematic(false);
  EXPECT_NEAR(pusherBody->position().x, 1.0f, 1e-4f);
  pusherBody->AddForce({0, 0, 1}, ForceMode::VelocityChange);
  EXPECT_NEAR(pusherBody->velocity().z, 1.0f, 1e-4f);
  world.RunSeconds(1);
  // v^2 / (2 mu g) = 1 / (2 * 0.6 * 9.81) = 0.085 m
  EXPECT_NEAR(pusher->transform().position().z, 0.085f, 0.02f);
  EXPECT_NEAR(pusher->transform().position().y, 0.5f, 0.01f);
}

// Kinematic bodies sleep while they stand still: what falls on one still
// lands, and one that starts moving again after a long rest carries its load.
TEST(Kinematic, ARestingPlatformHoldsWhatLandsAndLiftsItWhenItMoves) {
  World world;
  world.time().targetFrameRate = 50;
  GameObject* platform = MakeBox("Platform", {0, 0, 0}, {3, 0.2f, 3});
  AddBody(platform, true);
  GameObject* crate = MakeBox("Crate", {0, 2, 0}, Vector3(0.4f));
  AddBody(crate);
  world.RunSeconds(4);
  EXPECT_NEAR(crate->transform().position().y, 0.3f, 0.02f) << "landed on the platform";
  for (int i = 1; i <= 50; ++i) {
    platform->transform().SetPosition({0, 0.02f * i, 0});
    world.StepFixed();
  }
  EXPECT_NEAR(crate->transform().position().y, 1.3f, 0.05f) << "lifted with it";
}

// A grain dropped into the hollow of three grains that stopped where they
// landed (kinematic) jitters there under the solver's corrections; it goes
// nowhere, so it rests. A wheel spinning freely in place keeps spinning.
TEST(Sleep, AGrainInAHollowOfGrainsRestsWhileASpinningWheelDoesNot) {
  World world;
  world.time().targetFrameRate = 50;
  auto sphere = [](const std::string& name, const Vector3& at, float radius) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(at);
    go->AddComponent<SphereCollider>()->SetRadius(radius);
    return go;
  };
  for (int i = 0; i < 3; ++i) {
    float a = glm::radians(120.0f * i);
    AddBody(sphere("Landed", {0.05f * std::cos(a), 0, 0.05f * std::sin(a)}, 0.04f), true);
  }
  GameObject* grain = sphere("Grain", {0.004f, 0.3f, 0.002f}, 0.04f);
  auto* grainBody = AddBody(grain, false, 0.01f);

  GameObject* wheel = sphere("Wheel", {5, 5, 0}, 0.5f);
  auto* wheelBody = AddBody(wheel);
  wheelBody->SetUseGravity(false);
  wheelBody->SetAngularDrag(0);
  world.StepFixed();
  wheelBody->SetAngularVelocity({0, 3, 0});

  world.RunSeconds(6);
  EXPECT_TRUE(grainBody->IsSleeping());
  EXPECT_GT(grain->transform().position().y, 0.03f) << "rests on the three below";
  EXPECT_FALSE(wheelBody->IsSleeping());
  EXPECT_NEAR(wheelBody->angularVelocity().y, 3.0f, 0.05f);
}

}  // namespace

namespace {

// A food lies on a tray as a kinematic trigger until it is tapped: then it is
// made dynamic, flicked up and made solid, in that order, and lands on the tray.
TEST(Kinematic, TriggerFoodFlickedUpLandsOnTheTray) {
  World world;
  world.time().targetFrameRate = 50;
  MakeBox("Tray", {0, -0.05f, 0}, {3, 0.1f, 3});
  GameObject* food = MakeBox("Food", {0, 0.1f, 0}, Vector3(0.2f), true);
  auto* body = AddBody(food, true);
  world.RunFrames(10);
  EXPECT_NEAR(food->transform().position().y, 0.1f, 1e-6f);

  body->SetIsKinematic(false);
  body->AddForce({0.5f, 5, 0}, ForceMode::Impulse);
  food->GetComponent<BoxCollider>()->SetIsTrigger(false);
  EXPECT_NEAR(body->velocity().y, 5.0f, 1e-4f) << "rebuilding the body keeps its velocity";
  float top = 0;
  for (int i = 0; i < 150; ++i) {
    world.StepFixed();
    top = std::max(top, food->transform().position().y);
  }
  EXPECT_GT(top, 1.2f);
  EXPECT_NEAR(food->transform().position().y, 0.1f, 0.01f) << "resting on the tray";
  EXPECT_GT(food->transform().position().x, 0.3f);
}

}  // namespace

namespace {

TEST(BodyLifecycle, RemovingTheBodyLeavesAStaticColliderAndAddingItBackMovesIt) {
  World world;
  world.time().targetFrameRate = 50;
  GameObject* crate = MakeBox("Crate", {0, 5, 0}, Vector3(0.5f));
  AddBody(crate);
  world.RunFrames(10);
  float y = crate->transform().position().y;
  EXPECT_LT(y, 4.9f);
  DestroyImmediate(crate->GetComponent<Rigidbody>());
  world.RunFrames(10);
  EXPECT_EQ(crate->transform().position().y, y) << "static now";
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray{{0, 10, 0}, {0, -1, 0}}, hit));
  EXPECT_EQ(hit.gameObject(), crate);
  EXPECT_EQ(hit.rigidbody(), nullptr);
  AddBody(crate);
  world.RunFrames(10);
  EXPECT_LT(crate->transform().position().y, y - 0.1f);
}

}  // namespace
