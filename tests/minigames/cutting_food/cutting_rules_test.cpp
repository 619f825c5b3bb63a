// The cutting rules that are easy to get wrong: the count and its bar, the
// knife's reach and speed, which way it turns, and what a blade pass does
// to a food.
#include <gtest/gtest.h>

#include "minigames/common/touch_event.h"
#include "minigames/cutting_food/food.h"
#include "minigames/cutting_food/game_stage.h"
#include "minigames/cutting_food/knife.h"
#include "platform/engine/engine.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/render/mesh_builders.h"
#include "platform/engine/render/mesh_renderer.h"

using namespace engine;
using namespace ember::MiniGame;
using CutFood::Food;
using CutFood::GameStage;
using CutFood::Knife;

namespace {

GameStage* MakeStage(int cutCount) {
  auto* stage = GameObject::Create("Stage")->AddComponent<GameStage>();
  stage->Initialize(nullptr, cutCount);
  return stage;
}

Knife* MakeKnife(TouchEvent* touch = nullptr) {
  GameObject* go = GameObject::Create("Knife");
  go->transform().SetLocalPosition(Vector3(-16, 5, -1));
  go->transform().SetLocalEulerAngles(Vector3(0, -75, -85));
  GameObject* point = GameObject::Create("SlicePoint", go);
  auto* knife = go->AddComponent<Knife>();
  knife->slicePoint = point;
  knife->touchEvent = touch;
  return knife;
}

// A one-unit cube of food lying on nothing, held still.
Food* MakeFood() {
  GameObject* go = GameObject::Create("Cube");
  go->AddComponent<MeshFilter>()->mesh = std::make_shared<Mesh>(Meshes::Box(Vector3(1)));
  go->AddComponent<MeshRenderer>();
  go->AddComponent<BoxCollider>();
  go->AddComponent<Rigidbody>()->SetIsKinematic(true);
  auto* food = go->AddComponent<Food>();
  food->material = std::make_shared<Material>("Flesh", ShaderKind::Lit, Color::White());
  return food;
}

}  // namespace

TEST(CutFoodStage, TheTunedCountOrTheLevelsOwnFillsTheBarAndEndsOnce) {
  struct Case {
    int tuned, cuts;
  } cases[] = {{3, 3}, {0, 5}, {-2, 5}, {100, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tuned);
    World world;
    GameStage* stage = MakeStage(c.tuned);
    int ended = 0;
    stage->OnCutMax.AddListener([&] { ++ended; });
    for (int i = 1; i <= c.cuts; ++i)
      EXPECT_FLOAT_EQ(stage->AddCut(), static_cast<float>(i) / c.cuts);
    EXPECT_TRUE(stage->IsFinish());
    EXPECT_FLOAT_EQ(stage->AddCut(), 1);  // a cut after the count never goes past full
    EXPECT_EQ(stage->cut, c.cuts);
    EXPECT_EQ(ended, 1);
  }
}

TEST(CutFoodKnife, MovesBoardUnitsPerInchAtItsSpeedAndStaysInItsRange) {
  struct Case {
    float speed;
    Vector2 to;      // pointer, from (100, 100), at 160 dots per inch
    Vector3 expect;  // local x and z afterwards (from -16, -1)
  } cases[] = {
      {1.0f, {260, 100}, {-15, 5, -1}},         // one inch right: one unit
      {0.5f, {260, 100}, {-15.5f, 5, -1}},      // at half the speed, half as far
      {1.0f, {100, 180}, {-16, 5, -0.5f}},      // up the screen is along the board
      {1.0f, {2000, 2000}, {-14.9f, 5, 0.3f}},  // held at the far corner of its range
      {1.0f, {-2000, -2000}, {-17.5f, 5, -2.8f}},
  };
  for (const Case& c : cases) {
    World world;
    world.screen().dpi = 160;
    Knife* knife = MakeKnife();
    knife->moveSpeed = c.speed;
    knife->beforePos = Vector3(100, 100, 0);
    knife->Moving(Vector3(c.to.x, c.to.y, 0));
    Vector3 at = knife->transform().localPosition();
    EXPECT_NEAR(at.x, c.expect.x, 1e-4f) << c.to.x;
    EXPECT_NEAR(at.z, c.expect.z, 1e-4f) << c.to.y;
    EXPECT_EQ(at.y, 5);
  }
}

// A first touch turns nothing and lowers the knife; later touches turn it
// towards the side they land on, seen from where the finger last lifted.
TEST(CutFoodKnife, LowersOnTouchAndTurnsTowardsTheSideOfTheLastRelease) {
  World world;
  ScriptedInput input;
  world.SetInputDriver(&input);
  auto* touch = GameObject::Create("Touch")->AddComponent<TouchEvent>();
  Knife* knife = MakeKnife(touch);
  world.StepFixed();
  auto yaw = [&] { return Mathf::DeltaAngle(0, knife->transform().localEulerAngles().y); };
  auto touchAt = [&](float x) {
    input.Press({x, 300});
    input.Hold(60);
    for (int i = 0; i < 62; ++i) world.StepFixed();
  };
  touchAt(200);
  EXPECT_NEAR(yaw(), -75, 0.01f);
  EXPECT_NEAR(knife->transform().localPosition().y, knife->downCutPos, 1e-3f);
  input.Release();
  for (int i = 0; i < 60; ++i) world.StepFixed();
  EXPECT_NEAR(knife->transform().localPosition().y, knife->upCutPos, 1e-3f);
  touchAt(100);  // left of the release at 200
  EXPECT_NEAR(yaw(), knife->leftTilt, 0.01f);
  input.Release();
  world.StepFixed();
  touchAt(400);  // right of the release at 100
  EXPECT_NEAR(yaw(), knife->rightTilt, 0.01f);
}

TEST(CutFoodFood, ABladePassSplitsItTheLowerPieceRestsAndAGrazeOrMissCutsNothing) {
  World world;
  GameStage* stage = MakeStage(5);
  Knife* knife = MakeKnife();
  knife->activeStage = stage;
  Food* food = MakeFood();
  Transform& blade = knife->slicePoint->transform();
  blade.SetRotation(Euler(Vector3(0, 0, -90)));  // the blade's plane faces +x
  world.StepFixed();
  auto foods = [&] { return world.FindObjectsOfType<Food>().size(); };

  for (float x : {3.0f, 0.49f, -0.495f}) {  // beside it, and two slivers
    blade.SetPosition(Vector3(x, 0, 0));
    EXPECT_FALSE(food->Cut(*knife)) << x;
  }
  world.StepFixed();
  EXPECT_EQ(foods(), 1u);
  EXPECT_EQ(stage->cut, 0);

  blade.SetPosition(Vector3(0.2f, 0, 0));
  ASSERT_TRUE(food->Cut(*knife));
  EXPECT_FALSE(food->gameObject()->activeSelf());
  EXPECT_EQ(stage->cut, 1);
  Food *upper = nullptr, *lower = nullptr;
  for (Food* f : world.FindObjectsOfType<Food>())
    (f->transform().position().x > 0.2f ? upper : lower) = f;
  ASSERT_TRUE(upper && lower);
  EXPECT_TRUE(upper->isCut);  // the piece on the blade's face side: at once
  EXPECT_FALSE(lower->isCut);
  EXPECT_EQ(upper->material, food->material);
  world.RunFrames(static_cast<int>(0.9f * world.time().targetFrameRate));
  EXPECT_FALSE(lower->isCut);
  world.RunFrames(static_cast<int>(0.2f * world.time().targetFrameRate));
  EXPECT_TRUE(lower->isCut);  // after its second
}

// Once the count is reached the board carries the food off: a blade pass
// then splits nothing that would be left behind.
TEST(CutFoodFood, TheBladeCutsNothingOnceTheCountIsReached) {
  for (bool finished : {false, true}) {
    SCOPED_TRACE(finished);
    World world;
    GameStage* stage = MakeStage(1);
    if (finished) stage->AddCut();
    Knife* knife = MakeKnife();
    knife->activeStage = stage;
    GameObject* blade = GameObject::Create("Blade", knife->gameObject());
    knife->knifeCollider = blade->AddComponent<BoxCollider>();
    knife->slicePoint->transform().SetRotation(Euler(Vector3(0, 0, -90)));
    knife->slicePoint->transform().SetPosition(Vector3(0.2f, 0, 0));
    Food* food = MakeFood();
    world.StepFixed();
    food->OnTriggerEnter(knife->knifeCollider.get());
    EXPECT_EQ(food->gameObject()->activeSelf(), finished);
    EXPECT_EQ(stage->cut, 1);
  }
}
