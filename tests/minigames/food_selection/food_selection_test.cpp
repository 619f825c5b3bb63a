// Food selection's rules: which tray layout a level gets, what a tap picks,
// the hand-off taken once, and the edge of the play area.
#include <gtest/gtest.h>

#include "minigames/food_selection/food_info.h"
#include "minigames/food_selection/food_selection_scene.h"
#include "minigames/food_selection/pickup_foods.h"
#include "platform/engine/engine.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/prefs/prefs.h"
#include "platform/engine/render/camera.h"

using namespace engine;
using ember::FoodInfo;
using ember::FoodSelectionScene;
using ember::PickupFoods;

namespace {

// The layout a fresh selection process creates on its tray (its copy's name).
std::string LayoutMade(const std::vector<const Template*>& layouts) {
  World& world = World::Current();
  world.BeginBuild();
  GameObject* root = GameObject::Create("FoodSelection");
  GameObject* tray = GameObject::Create("Tray", root);
  auto* scene = root->AddComponent<FoodSelectionScene>();
  scene->Levels = layouts;
  scene->TrayTransform = tray;
  world.EndBuild();
  std::string made = tray->children().empty() ? "" : tray->GetChild(0)->name();
  DestroyImmediate(root);
  return made;
}

struct Tray {
  Camera* cam;
  std::vector<FoodInfo*> foods;
};

// A camera straight above three foods in a row on the tray (z = -2.5); the
// third lies on the first.
Tray MakeTray(World& world) {
  GameObject* camObject = GameObject::Create("Camera");
  camObject->transform().SetPosition(Vector3(0, 6, -2.5f));
  camObject->transform().SetEulerAngles(Vector3(90, 0, 0));
  Tray tray{camObject->AddComponent<Camera>(), {}};
  for (Vector3 at : {Vector3(-1, 0.2f, -2.5f), Vector3(1, 0.2f, -2.5f), Vector3(-1, 0.6f, -2.5f)}) {
    GameObject* go = GameObject::Create("Food" + std::to_string(tray.foods.size() + 1));
    go->transform().SetPosition(at);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(Vector3(0.6f, 0.3f, 0.6f));
    box->SetIsTrigger(true);
    auto* body = go->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    body->SetMass(5);
    auto* info = go->AddComponent<FoodInfo>();
    info->foodName = go->name();
    tray.foods.push_back(info);
  }
  tray.foods[0]->foodOverlaps.emplace_back(tray.foods[2]->gameObject());
  world.BeginBuild();
  GameObject* rig = GameObject::Create("Rig");
  auto* pickup = rig->AddComponent<PickupFoods>();
  pickup->mainCamera = tray.cam;
  pickup->FoodsPickedup = GameObject::Create("FoodsPickedup");
  pickup->targetFoodPickdup = 3;
  world.EndBuild();
  return tray;
}

Vector2 OnScreen(Tray& tray, int food) {
  Vector3 s = tray.cam->WorldToScreenPoint(tray.foods[food]->transform().position());
  return {s.x, s.y};
}

int Picked(Tray& tray) {
  int n = 0;
  for (auto* f : tray.foods) n += f->isPickedup;
  return n;
}

}  // namespace

TEST(FoodSelectionLayouts, AFreshInstallMeetsLayoutTwoAndAStaleCounterStartsOver) {
  World world;
  LogCapture log;
  for (const char* name : {"A", "B", "C"})
    Resources::RegisterTemplate(std::string("Test/Tray") + name, [](GameObject&) {});
  std::vector<const Template*> three;
  for (const char* path : {"Test/TrayA", "Test/TrayB", "Test/TrayC"})
    three.push_back(Resources::LoadTemplate(path));
  EXPECT_EQ(LayoutMade(three), "TrayB(Clone)");
  EXPECT_EQ(LayoutMade(three), "TrayC(Clone)");
  EXPECT_EQ(LayoutMade(three), "TrayA(Clone)");
  EXPECT_EQ(PlayerPrefs::GetInt("FoodSelection_Level", 0), 1);
  for (int stale : {7, -4}) {
    PlayerPrefs::SetInt("FoodSelection_Level", stale);
    EXPECT_EQ(LayoutMade(three), "TrayA(Clone)") << stale;
  }
  // A layout missing from the list: a warning, and an empty tray.
  EXPECT_EQ(LayoutMade({three[0], nullptr}), "");
  EXPECT_EQ(log.Count("This level was not found Level2"), 1);
}

TEST(FoodSelectionPicking, ATapPicksTheFoodOnTopOnceAndTheHandOffIsTakenOnce) {
  World world;
  ScriptedInput input;
  world.SetInputDriver(&input);
  Tray tray = MakeTray(world);
  world.RunFrames(3);
  EXPECT_EQ(Physics::gravity(), PickupFoods::kPickGravity);
  auto run = [&](int frames) { world.RunFrames(frames); };

  input.Tap(OnScreen(tray, 0));  // the first food, with the third lying on it
  run(3);
  EXPECT_TRUE(tray.foods[2]->isPickedup);
  EXPECT_FALSE(tray.foods[0]->isPickedup);
  EXPECT_FALSE(tray.foods[2]->GetComponent<BoxCollider>()->isTrigger());
  EXPECT_FALSE(tray.foods[2]->GetComponent<Rigidbody>()->isKinematic());

  input.Press(OnScreen(tray, 1));  // held: one pick for the whole touch
  input.Hold(20);
  run(22);
  EXPECT_EQ(Picked(tray), 2);
  input.Release();
  input.Tap(Vector2(5, 5));  // nothing there
  run(3);
  EXPECT_EQ(Picked(tray), 2);

  input.Tap(OnScreen(tray, 0));  // the third pick ends the picking
  run(3);
  EXPECT_EQ(Picked(tray), 3);
  run(static_cast<int>((PickupFoods::kEndDelay + 0.2f) * world.time().targetFrameRate));
  EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0));
  auto records = PickupFoods::getFoodSelectionInfo();
  ASSERT_TRUE(records);
  ASSERT_EQ(records->size(), 3u);
  EXPECT_EQ((*records)[0].foodName, "Food3");  // in pick order
  EXPECT_EQ((*records)[1].foodName, "Food2");
  EXPECT_EQ((*records)[2].foodName, "Food1");
  EXPECT_FALSE(PickupFoods::getFoodSelectionInfo());
}

TEST(FoodSelectionPicking, AFoodThatReachedThePlayAreaNeverDropsBackOutOfIt) {
  World world;
  GameObject* go = GameObject::Create("Food");
  go->transform().SetPosition(Vector3(0, 0, -2.5f));  // on the tray
  auto* food = go->AddComponent<FoodInfo>();
  auto place = [&](float z) {
    food->transform().SetPosition(Vector3(0, 0, z));
    world.StepFixed();
    return food->transform().position().z;
  };
  world.StepFixed();
  EXPECT_EQ(place(-2.5f), -2.5f);  // on the tray it goes where it is put
  EXPECT_EQ(place(-1.5f), -1.5f);
  EXPECT_EQ(place(0.5f), 0.5f);   // into the play area
  EXPECT_EQ(place(-2.0f), 0.5f);  // and held there
  EXPECT_EQ(place(1.0f), 1.0f);
}
