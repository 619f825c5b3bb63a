/*
 * Builds the food picking game: trays of foods described by a constant table, and the process
 * object with worktop, camera rig, knife and display. The trays are registered as numbered
 * templates, and BuildProcess loads them by the same numbers into the scene's list. BuildTray
 * first creates its foods and then, in a second pass, tells the lower ones which raised food lies
 * over them. Movement is split between two animators, one sliding the rig and one tilting the
 * camera on it, so neither overwrites the other.
 */
#include "content/minigames/food_selection/food_selection_content.h"

#include "content/catalogue/catalogue.h"
#include "content/minigames/common/mini_game_ui_builder.h"
#include "content/minigames/cutting_food/kitchen_board.h"
#include "content/minigames/cutting_food/kitchen_foods.h"
#include "content/models/model_kit.h"
#include "flow/process_manager.h"
#include "minigames/common/mini_game_ui_canvas.h"
#include "minigames/food_selection/food_info.h"
#include "minigames/food_selection/food_selection_scene.h"
#include "minigames/food_selection/pickup_foods.h"
#include "platform/engine/anim/animator.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/mesh_builders.h"

namespace ember::content {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
namespace Meshes = engine::Meshes;
namespace board = kitchen_board;

namespace {

constexpr Vector3 kTrayCentre{0, 0, -2.75f};
constexpr float kTrayTop = 0.2f;
// Relative to the rig, which rests at the origin. Looking down at 50 degrees from a height of 7.2,
// the middle of the view meets y = 0 near z = -0.96, behind the tray, so the tray shows in the
// lower part of the picture.
constexpr Vector3 kCameraPosition{0, 7.2f, -7.0f};
constexpr Vector3 kCameraEuler{50, 0, 0};

// A food on a tray: where (x, z on the tray, a yaw), how big, and how far it
// is raised onto the foods beneath it.
struct TrayFood {
  // Must be a name that FindKitchenFood knows; the look, mesh and mass are taken from what it
  // returns.
  const char* food;
  float x, z, yaw;
  float scale = 1;
  float lift = 0;  // raised onto the foods below
};
struct TrayLayout {
  Color tray;
  std::vector<TrayFood> foods;
};

// Positions are relative to the tray's centre and have to stay inside the rim, at 2.15 in x and
// 1.05 in z. Raised foods are turned by 90 degrees to lie across the gap between others; the third
// tray has none.
const std::vector<TrayLayout>& Layouts() {
  static const std::vector<TrayLayout> layouts = {
      {Color::Bytes(196, 140, 86),
       {{"Carrot", -0.95f, -0.5f, 0},
        {"Cucumber", 0.95f, -0.5f, 0},
        {"Tomato", -1.4f, 0.25f, 0},
        {"Onion", -0.5f, 0.25f, 0},
        {"Lemon", 0.4f, 0.25f, 30},
        {"Potato", 1.35f, 0.25f, 0},
        {"Eggplant", -0.9f, 0.7f, 0, 1, 0},
        {"Zucchini", 0.95f, 0.7f, 0},
        {"Carrot", 0, 0.0f, 90, 1, 0.35f}}},
      {Color::Bytes(176, 120, 74),
       {{"Eggplant", -0.9f, -0.45f, 0},
        {"Zucchini", 0.9f, -0.45f, 0},
        {"Tomato", -1.3f, 0.3f, 0},
        {"Tomato", -0.45f, 0.3f, 0},
        {"Onion", 0.45f, 0.3f, 0},
        {"Lemon", 1.3f, 0.3f, 0},
        {"Carrot", -0.9f, 0.75f, 0},
        {"Cucumber", 0.9f, 0.75f, 0},
        {"Potato", 0, -0.2f, 90, 1, 0.3f}}},
      {Color::Bytes(210, 160, 100),
       {{"Cucumber", -0.95f, -0.55f, 0},
        {"Carrot", 0.95f, -0.55f, 0},
        {"Potato", -1.3f, 0.2f, 0},
        {"Onion", -0.45f, 0.2f, 0},
        {"Onion", 0.45f, 0.2f, 45},
        {"Tomato", 1.3f, 0.2f, 0},
        {"Zucchini", -0.9f, 0.75f, 0},
        {"Eggplant", 0.9f, 0.75f, 0}}},
      {Color::Bytes(186, 130, 80),
       {{"Lemon", -1.35f, -0.5f, 0},
        {"Lemon", -0.45f, -0.5f, 60},
        {"Tomato", 0.45f, -0.5f, 0},
        {"Tomato", 1.35f, -0.5f, 0},
        {"Carrot", -0.95f, 0.2f, 0},
        {"Cucumber", 0.95f, 0.2f, 0},
        {"Eggplant", -0.95f, 0.75f, 0},
        {"Potato", 0.95f, 0.75f, 0},
        {"Zucchini", 0, 0.2f, 90, 1, 0.3f}}},
      {Color::Bytes(200, 150, 96),
       {{"Zucchini", -0.95f, -0.5f, 0},
        {"Eggplant", 0.95f, -0.5f, 0},
        {"Carrot", -0.95f, 0.1f, 0},
        {"Carrot", 0.95f, 0.1f, 0},
        {"Onion", -1.3f, 0.7f, 0},
        {"Potato", -0.45f, 0.7f, 0},
        {"Tomato", 0.45f, 0.7f, 0},
        {"Lemon", 1.3f, 0.7f, 0},
        {"Cucumber", 0, -0.2f, 90, 1, 0.32f}}},
  };
  return layouts;
}

void BuildTrayFood(GameObject* tray, const TrayFood& place, int index) {
  const KitchenFood* kind = FindKitchenFood(place.food);
  if (!kind) return;
  // The index keeps names apart when a kind appears twice: the first tray holds Carrot1 and
  // Carrot9.
  GameObject* go = GameObject::Create(std::string(place.food) + std::to_string(index + 1), tray);
  AddKitchenFoodLook(go, *kind);
  // Half the mesh's height, scaled, is added so that the food's underside and not its middle is at
  // tray height. With a half height of 0.15, scale 1 and a lift of 0.35 the centre comes to 0.2 +
  // 0.15 + 0.01 + 0.35 = 0.71. This counts on a mesh centred on its origin.
  engine::Bounds b = KitchenFoodMesh(*kind)->bounds();
  go->transform().SetLocalPosition(
      Vector3(place.x, kTrayTop + b.extents.y * place.scale + 0.01f + place.lift, place.z));
  go->transform().SetLocalEulerAngles(Vector3(0, place.yaw, 0));
  go->transform().SetLocalScale(Vector3(place.scale));
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);  // lying still on the tray until picked
  auto* body = go->AddComponent<engine::Rigidbody>();
  body->SetIsKinematic(true);
  // Mass and drag have no effect while the body is kinematic; they are set here for the time when
  // it is released.
  body->SetMass(kind->mass);
  body->SetDrag(0.3f);
  body->SetAngularDrag(3);
  auto* info = go->AddComponent<FoodInfo>();
  info->foodName = kind->name;
  info->MinForceX = -6;
  info->MaxForceX = 6;
  // The forward force grows with the mass, so heavy and light foods fly alike: it comes to 6 to
  // 8.8 per unit of mass, for example 12 to 17.6 for a mass of 2. The sideways force is not
  // scaled, so a heavier food strays less.
  info->MinForceZ = 30 * kind->mass / 5;
  info->MaxForceZ = 44 * kind->mass / 5;
}

void BuildTray(GameObject& root, const TrayLayout& layout) {
  root.transform().SetLocalPosition(Vector3(0));
  AddPart(&root, "TrayBase", Meshes::RoundedBox(Vector3(4.2f, 0.12f, 2.1f), 0.05f, 2, Flat()),
          Mat("TrayBase", layout.tray), Vector3(0, 0.08f, 0));
  // The rim is a darker shade of the tray, with green and blue lowered more than red to keep the
  // wood warm.
  Color rim(layout.tray.r * 0.75f, layout.tray.g * 0.7f, layout.tray.b * 0.68f);
  for (float side : {-1.0f, 1.0f}) {
    AddPart(&root, "TrayRim", Meshes::Box(Vector3(4.3f, 0.22f, 0.1f), Flat()), Mat("TrayRim", rim),
            Vector3(0, 0.17f, side * 1.05f));
    AddPart(&root, "TrayRim", Meshes::Box(Vector3(0.1f, 0.22f, 2.1f), Flat()), Mat("TrayRim", rim),
            Vector3(side * 2.15f, 0.17f, 0));
  }
  std::vector<GameObject*> made;
  for (size_t i = 0; i < layout.foods.size(); ++i) {
    BuildTrayFood(&root, layout.foods[i], static_cast<int>(i));
    made.push_back(root.children().back().get());
  }
  // A food raised onto others lies over every food it touches on the tray:
  // a tap on one of those takes it first.
  for (size_t i = 0; i < layout.foods.size(); ++i) {
    // This needs a pass of its own, because a raised food can stand anywhere in the list and the
    // lower ones must be able to point to an object that already exists.
    const TrayFood& top = layout.foods[i];
    if (top.lift <= 0) continue;
    for (size_t j = 0; j < layout.foods.size(); ++j) {
      // A food does not cover itself, and raised foods do not cover one another.
      if (j == i || layout.foods[j].lift > 0) continue;
      float dx = layout.foods[j].x - top.x, dz = layout.foods[j].z - top.z;
      // Touching is judged by the distance of the centres, less than 0.9 in both x and z; size and
      // yaw are not considered. On the first tray the raised carrot at (0, 0) covers the onion at
      // (-0.5, 0.25) and the lemon at (0.4, 0.25), while the eggplant at x = -0.9 is just outside.
      if (std::abs(dx) < 0.9f && std::abs(dz) < 0.9f)
        if (auto* info = made[j]->GetComponent<FoodInfo>())
          info->foodOverlaps.emplace_back(made[i]);
    }
  }
  root.SetLayerRecursively(board::kSelectionLayer);
}

// The rig swings back and up when the picking is done; the camera then
// settles with a little nod.
engine::AnimatorControllerPtr RigController() {
  static const auto controller = [] {
    using engine::AnimationClip;
    using engine::TrackProperty;
    auto idle = std::make_shared<AnimationClip>("Idle", true);
    // The empty path means the animated object itself. Idle holds the rig at the origin, so moving
    // the rig by hand while it plays would be undone.
    idle->AddVector3Track("", TrackProperty::LocalPosition, {{0, {0, 0, 0}}, {1, {0, 0, 0}}});
    auto back = std::make_shared<AnimationClip>("Back", false);
    // Starts at the idle pose, so there is no jump. The camera rides on the rig and ends at a
    // height of 8.4 and z = -8.4. The clip does not loop, so the view stays there.
    back->AddVector3Track("", TrackProperty::LocalPosition,
                          {{0, {0, 0, 0}}, {0.6f, {0, 1.2f, -1.4f}}});
    auto c = std::make_shared<engine::AnimatorController>("FoodSelectionRig");
    c->AddState("Idle", idle);
    c->AddState("Back", back);
    c->AddParameter("Back", engine::AnimatorParameterType::Trigger);
    // From any state, so the trigger works without regard to what the rig is playing.
    c->AddAnyStateTransition("Back").When("Back");
    return std::shared_ptr<const engine::AnimatorController>(c);
  }();
  return controller;
}

engine::AnimatorControllerPtr CameraController() {
  static const auto controller = [] {
    using engine::AnimationClip;
    using engine::TrackProperty;
    auto settle = std::make_shared<AnimationClip>("Settle", false);
    // The pitch goes from 50 to 54 and back to 50 degrees. Both ends equal the resting angle set
    // in BuildProcess, so starting the nod does not make the view jump.
    settle->AddVector3Track(
        "", TrackProperty::LocalEuler,
        {{0, kCameraEuler}, {0.3f, kCameraEuler + Vector3(4, 0, 0)}, {0.7f, kCameraEuler}});
    auto c = std::make_shared<engine::AnimatorController>("FoodSelectionCamera");
    c->AddState("Settle", settle);
    return std::shared_ptr<const engine::AnimatorController>(c);
  }();
  return controller;
}

void BuildProcess(GameObject& root) {
  GameObject* scenery = GameObject::Create("Scenery", &root);
  board::BuildWorktop(scenery, Color::Bytes(90, 160, 220));
  GameObject* landing = GameObject::Create("CuttingBoard", scenery);
  landing->transform().SetPosition(board::kBoardCentre);
  board::BuildBoardLook(landing, Color::Bytes(214, 160, 104));
  scenery->SetLayerRecursively(board::kSelectionLayer);

  auto* scene = root.AddComponent<FoodSelectionScene>();
  for (int i = 1; i <= kFoodSelectionLayoutCount; ++i)
    scene->Levels.push_back(engine::Resources::LoadTemplate(FoodSelectionTrayPath(i)));
  GameObject* tray = GameObject::Create("Tray", &root);
  // The tray object is an empty anchor in front of the board; the trays centre their own contents
  // on a local position of zero.
  tray->transform().SetPosition(kTrayCentre);
  scene->TrayTransform = tray;

  GameObject* rig = GameObject::Create("CameraRig", &root);
  rig->AddComponent<engine::Animator>()->SetController(RigController());
  GameObject* camObject = board::BuildBoardCamera(rig, "SelectionCamera", board::kSelectionLayer);
  // Set after the shared camera builder has run, so these values are the ones that count.
  camObject->transform().SetLocalPosition(kCameraPosition);
  camObject->transform().SetLocalEulerAngles(kCameraEuler);
  auto* camAnim = camObject->AddComponent<engine::Animator>();
  camAnim->SetController(CameraController());
  // Settle is this controller's one state and would play at once, so the animator stays off until
  // the nod is wanted.
  camAnim->SetEnabled(false);
  // The knife waits at the lower right of the view, ready for the board.
  GameObject* knife = GameObject::Create("Knife", camObject);
  // Given in the camera's space, so the knife keeps its corner of the picture while the rig and
  // camera move.
  knife->transform().SetLocalPosition(Vector3(1.25f, -1.75f, 4.0f));
  knife->transform().SetLocalEulerAngles(Vector3(-20, 0, 35));
  knife->transform().SetLocalScale(Vector3(0.42f));
  GameObject* model = GameObject::Create("Model", knife);
  // Shows the first knife of the list, which must not be empty. If its template is not found, the
  // holder simply stays without a model.
  if (const engine::Template* first =
          engine::Resources::LoadTemplate("CutFood/" + KitchenKnifes().front().name))
    engine::Instantiate(first, &model->transform());
  // Comes after the knife is created, so that its model is put on the layer too.
  camObject->SetLayerRecursively(board::kSelectionLayer);
  auto* pickup = rig->AddComponent<PickupFoods>();
  pickup->mainCamera = camObject->GetComponent<engine::Camera>();
  // Placed under the root and not the rig, so that what it holds does not swing away with the
  // camera.
  pickup->FoodsPickedup = GameObject::Create("FoodsPickedup", &root);

  MiniGameUIOptions ui;
  ui.kind = MiniGameUIOptions::Kind::FoodSelection;
  ui.hint = "TAP 5 FOODS";
  ui.caption1 = "Nice pick!";
  ui.caption2 = "Fresh!";
  ui.barTitle = "PICK";
  ui.guide = false;
  BuildMiniGameUI(&root, ui);
}

}  // namespace

// Registration and loading both go through this, with numbers from 1, so the two cannot drift
// apart.
std::string FoodSelectionTrayPath(int level) {
  return "FoodSelection/Trays/Tray" + std::to_string(level);
}

void RegisterFoodSelectionContent() {
  // The number is captured by value, because the builder runs after the loop has ended. Layouts()
  // needs at least kFoodSelectionLayoutCount entries, as the index is not checked.
  for (int i = 1; i <= kFoodSelectionLayoutCount; ++i)
    engine::Resources::RegisterTemplate(
        FoodSelectionTrayPath(i), [i](GameObject& root) { BuildTray(root, Layouts()[i - 1]); });
  engine::Resources::RegisterTemplate(std::string(ProcessManager::kFoodSelectionPath),
                                      BuildProcess);
}

}  // namespace ember::content
