/*
 * Supplies the content of the cutting mini-game: foods, juice effects, levels and the process that
 * ties them together. RegisterCuttingFoodContent registers a builder for each under a path, and
 * the builders find one another through those paths. A level carries the stage with its board,
 * bowl and laid-out foods; the process carries the camera, manager, knife and display. Most
 * builders make objects and then store them in the fields of a component, so several steps depend
 * on an earlier one having filled a field.
 */
#include "content/minigames/cutting_food/cutting_food_content.h"

#include "content/catalogue/catalogue.h"
#include "content/minigames/common/mini_game_ui_builder.h"
#include "content/minigames/cutting_food/kitchen_board.h"
#include "content/minigames/cutting_food/kitchen_foods.h"
#include "content/minigames/cutting_food/knife_models.h"
#include "content/models/model_kit.h"
#include "content/sprites/sprite_names.h"
#include "content/ui/ui_build.h"
#include "flow/process_manager.h"
#include "minigames/common/mini_game_ui_canvas.h"
#include "minigames/common/touch_event.h"
#include "minigames/cutting_food/bowl.h"
#include "minigames/cutting_food/cutting_board.h"
#include "minigames/cutting_food/cutting_food.h"
#include "minigames/cutting_food/food.h"
#include "minigames/cutting_food/game_manager.h"
#include "minigames/cutting_food/game_stage.h"
#include "minigames/cutting_food/knife.h"
#include "minigames/cutting_food/tap_slide.h"
#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/fx/particle_system.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/mesh_builders.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/image.h"

namespace ember::content {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
namespace Meshes = engine::Meshes;
namespace board = kitchen_board;
namespace CutFood = MiniGame::CutFood;

namespace {

// The knife's local frame: x across the board (the range the player sweeps)
// with its middle over the board's middle, z along it.
constexpr Vector3 kKnifeRig{16.2f, board::kBoardTop - 1.0f, 1.6f};
constexpr Vector3 kKnifeRest{-16.2f, 2.6f, -1.6f};
// How far the knife goes from its rest, across and along the board: its cut
// reaches the board's side edges, and its blade, which starts a little past
// the handle, comes over the near edge, so wherever a picked food landed on
// the board the knife can cut it.
constexpr float kKnifeAcross = board::kBoardSize.x / 2 - 0.05f;
// Measured from the rig's z of 1.6, which gives limits of -0.1 and 3.5.
constexpr float kKnifeBack = 1.7f, kKnifeForward = 1.9f;
constexpr Vector3 kCameraPosition{0, 7.4f, -3.2f};
constexpr Vector3 kCameraEuler{58, 0, 0};
// After the last cut the board slides right over the bowl and tips, the
// food held on it; 0.2 s into the tip the board goes back and the food drops
// from where the tipped board leaves it. The tipped board lies over the bowl
// a little left of its middle (its low end, where the food lies lowest,
// nearer the middle) and clear above the rim, and the bowl, stretched most
// along the board, is wide enough for the food hanging over the board's
// edges too.
constexpr Vector3 kBowlCentre{5.5f, -0.05f, 1.4f};
// Scales the bowl's picture and its colliders alike, since both sit under the same stretched
// object.
constexpr Vector3 kBowlStretch{1.5f, 1, 1.8f};
constexpr Vector2 kBowlRim{1.95f, 0.95f};  // the rim's radius and height, before the stretch
constexpr Vector3 kBoardFinish{kBowlCentre.x - 0.3f, 2.45f, kBowlCentre.z};
// The negative turn about z lowers the board's right side.
constexpr Vector3 kBoardFinishEuler{0, 0, -45};
// Over the bowl, far enough back to see the board tip into it.
constexpr Vector3 kCameraFinish{kBowlCentre.x, 8.8f, -3.9f};

// What a level lays on the board when nothing was picked before: foods by
// name at (x, z) on the board with a yaw; and its colours.
struct FoodPlace {
  // Must be the name of a kitchen food, because both the food's description and its template path
  // are found with it; BuildLevel passes over a name that it cannot resolve.
  const char* food;
  float x, z, yaw;
};
// The table fills this by position, so of the two colours written out in an entry the first is the
// bowl and the second the towel. Swapping fields here would recolour levels without a compile
// error.
struct CutLevel {
  int maxCut;
  Color wood;
  Color bowl;
  Color towel;
  std::vector<FoodPlace> foods;
};

const Color kOak = Color::Bytes(214, 160, 104);
const Color kWalnut = Color::Bytes(168, 112, 72);
const Color kMaple = Color::Bytes(232, 196, 140);

// Built on the first call and shared by reference afterwards. Entry 0 is level 1. There are 15
// entries, with maxCut rising from 5 to 12, and kCutFoodLevelCount must not be larger than that,
// because the lookup by index is unchecked.
const std::vector<CutLevel>& Levels() {
  static const std::vector<CutLevel> levels = {
      {5,
       kOak,
       Color::Bytes(90, 160, 220),
       Color::Bytes(220, 80, 70),
       {{"Carrot", 0, 0.4f, 0}, {"Cucumber", 0, 1.6f, 0}, {"Tomato", 0.3f, 2.7f, 0}}},
      {6,
       kMaple,
       Color::Bytes(240, 150, 60),
       Color::Bytes(90, 160, 220),
       {{"Zucchini", 0, 0.2f, 0}, {"Carrot", -0.2f, 1.3f, 8}, {"Onion", 0.4f, 2.5f, 0}}},
      {6,
       kWalnut,
       Color::Bytes(96, 186, 110),
       Color::Bytes(240, 200, 60),
       {{"Eggplant", 0, 0.5f, 0}, {"Lemon", -0.5f, 1.7f, 0}, {"Lemon", 0.5f, 1.8f, 20}}},
      {7,
       kOak,
       Color::Bytes(236, 110, 160),
       Color::Bytes(96, 186, 110),
       {{"Cucumber", 0, 0, 0},
        {"Potato", -0.4f, 1.2f, 0},
        {"Tomato", 0.5f, 1.3f, 0},
        {"Carrot", 0, 2.5f, -6}}},
      {7,
       kMaple,
       Color::Bytes(150, 96, 200),
       Color::Bytes(240, 150, 60),
       {{"Onion", -0.5f, 0.3f, 0}, {"Onion", 0.5f, 0.4f, 30}, {"Zucchini", 0, 1.6f, 0}}},
      {8,
       kWalnut,
       Color::Bytes(60, 190, 190),
       Color::Bytes(220, 80, 70),
       {{"Carrot", 0, 0, 0}, {"Carrot", 0, 0.8f, 180}, {"Eggplant", 0, 2.0f, 0}}},
      {8,
       kOak,
       Color::Bytes(240, 200, 60),
       Color::Bytes(150, 96, 200),
       {{"Potato", -0.5f, 0.4f, 0},
        {"Potato", 0.5f, 0.5f, 40},
        {"Cucumber", 0, 1.7f, 0},
        {"Lemon", 0, 2.8f, 0}}},
      {9,
       kMaple,
       Color::Bytes(90, 160, 220),
       Color::Bytes(60, 190, 190),
       {{"Tomato", -0.6f, 0.3f, 0},
        {"Tomato", 0.1f, 0.3f, 0},
        {"Tomato", 0.8f, 0.4f, 0},
        {"Zucchini", 0, 1.7f, 0}}},
      {9,
       kWalnut,
       Color::Bytes(240, 150, 60),
       Color::Bytes(236, 110, 160),
       {{"Eggplant", 0, 0.2f, 0}, {"Carrot", 0, 1.2f, 0}, {"Onion", 0, 2.3f, 0}}},
      {10,
       kOak,
       Color::Bytes(96, 186, 110),
       Color::Bytes(90, 160, 220),
       {{"Cucumber", 0, 0, 0},
        {"Cucumber", 0, 0.7f, 180},
        {"Lemon", -0.5f, 1.8f, 0},
        {"Potato", 0.5f, 1.8f, 0}}},
      {10,
       kMaple,
       Color::Bytes(236, 110, 160),
       Color::Bytes(240, 200, 60),
       {{"Zucchini", 0, 0.3f, 0}, {"Eggplant", 0, 1.3f, 180}, {"Tomato", 0, 2.5f, 0}}},
      {11,
       kWalnut,
       Color::Bytes(150, 96, 200),
       Color::Bytes(96, 186, 110),
       {{"Carrot", -0.1f, 0, 0},
        {"Onion", -0.5f, 1.1f, 0},
        {"Potato", 0.5f, 1.2f, 0},
        {"Cucumber", 0, 2.3f, 0}}},
      {11,
       kOak,
       Color::Bytes(60, 190, 190),
       Color::Bytes(240, 150, 60),
       {{"Lemon", -0.6f, 0.3f, 0},
        {"Lemon", 0.2f, 0.4f, 60},
        {"Tomato", 0.8f, 1.3f, 0},
        {"Zucchini", 0, 2.3f, 0}}},
      {12,
       kMaple,
       Color::Bytes(240, 200, 60),
       Color::Bytes(220, 80, 70),
       {{"Eggplant", 0, 0, 0},
        {"Eggplant", 0, 0.9f, 180},
        {"Carrot", 0, 1.9f, 0},
        {"Onion", 0.2f, 2.9f, 0}}},
      {12,
       kWalnut,
       Color::Bytes(90, 160, 220),
       Color::Bytes(150, 96, 200),
       {{"Cucumber", 0, 0, 0},
        {"Potato", -0.5f, 1.1f, 0},
        {"Tomato", 0.5f, 1.1f, 0},
        {"Carrot", 0, 2.1f, 0},
        {"Lemon", 0, 2.9f, 0}}},
  };
  return levels;
}

// A splash of the food's flesh colour where the knife goes through.
void RegisterJuice(const KitchenFood& food) {
  // The food is captured by value, so the builder owns its copy and does not depend on the
  // reference passed in. BuildFood loads the effect with the same path, so the two strings have to
  // change together.
  engine::Resources::RegisterTemplate("CutFood/Effects/" + food.name, [food](GameObject& root) {
    ParticleLook look;
    look.burst = 14;
    look.lifetime = 0.45f;
    look.speedMin = 1.2f;
    look.speedMax = 2.6f;
    look.sizeMin = 0.05f;
    look.sizeMax = 0.11f;
    look.colorA = food.flesh;
    look.colorB = food.skin;
    look.gravity = 1.2f;
    look.coneAngle = 55;
    look.loop = false;
    // The splash waits to be played instead of going off when the effect is created.
    look.playOnAwake = false;
    look.shrink = true;
    // Points the object's forward axis up.
    root.transform().SetLocalEulerAngles(Vector3(-90, 0, 0));
    AddParticles(&root, look);
  });
}

// Turns an empty root into one food that physics can move, with the flesh material and juice
// effect stored on its Food component. The effect must be registered by then. The layer is set
// last so that it also reaches the parts that the look added.
void BuildFood(GameObject& root, const KitchenFood& food) {
  root.SetTag("Food");
  AddKitchenFoodLook(&root, food);
  root.AddComponent<engine::BoxCollider>();
  auto* body = root.AddComponent<engine::Rigidbody>();
  body->SetMass(1);
  body->SetDrag(0.6f);
  body->SetAngularDrag(1.5f);
  auto* cut = root.AddComponent<CutFood::Food>();
  cut->material = KitchenFoodFlesh(food);
  cut->cutEffect = engine::Resources::LoadTemplate("CutFood/Effects/" + food.name);
  root.SetLayerRecursively(board::kCuttingLayer);
}

// The outer object keeps its natural scale and carries the Bowl component, the food holder and the
// sparkle; the stretch is confined to the child with the body and colliders. Leaves the finished
// bowl in the stage, where BuildLevel picks it up.
void BuildBowl(GameObject* parent, CutFood::GameStage& stage, Color colour) {
  GameObject* go = GameObject::Create("Bowl", parent);
  go->transform().SetPosition(kBowlCentre);
  // Stretched, most along the board, so it catches all of it; only the shape
  // is stretched, so what lands in the bowl keeps its own proportions.
  GameObject* shape = GameObject::Create("BowlShape", go);
  shape->transform().SetLocalScale(kBowlStretch);
  // Pairs of radius and height, turned round the vertical axis. They run from the middle of the
  // underside up the outside to the rim, then down the inside to the middle of the floor, so the
  // bowl gets a real thickness: 0.13 at the rim.
  const Vector2 profile[] = {{0, 0},         {1.0f, 0},      {1.6f, 0.35f}, kBowlRim,
                             {1.82f, 0.95f}, {1.45f, 0.42f}, {0.9f, 0.14f}, {0, 0.14f}};
  engine::LatheOptions o;
  o.segments = 20;
  o.mesh.flatShading = true;
  AddPart(shape, "BowlBody", Meshes::Lathe(profile, o), Mat("Bowl", colour));
  // The bowl holds the food with a few boxes: a floor and a ring of walls
  // leaning out like its sides.
  GameObject* walls = GameObject::Create("BowlColliders", shape);
  auto* floor = walls->AddComponent<engine::BoxCollider>();
  floor->SetSize(Vector3(2.2f, 0.14f, 2.2f));
  // Half the box's height, so it spans 0 to 0.14 and its top meets the inner floor of the profile.
  floor->SetCenter(Vector3(0, 0.07f, 0));
  for (int i = 0; i < 8; ++i) {
    // An empty turned about the bowl's middle, so that every side can use the same local offset;
    // eight steps of 45 degrees close the ring.
    GameObject* wall = GameObject::Create("BowlWall", walls);
    wall->transform().SetLocalEulerAngles(Vector3(0, 45.0f * i, 0));
    GameObject* side = GameObject::Create("Side", wall);
    side->transform().SetLocalPosition(Vector3(0, 0.5f, 1.5f));
    side->transform().SetLocalEulerAngles(Vector3(-40, 0, 0));
    side->AddComponent<engine::BoxCollider>()->SetSize(Vector3(1.5f, 1.1f, 0.12f));
  }
  auto* bowl = go->AddComponent<CutFood::Bowl>();
  // The component gets the size after the stretch: 1.95 * 1.5 = 2.925 across and 1.95 * 1.8 = 3.51
  // along. The height needs no factor because the stretch leaves it at 1. A change to the stretch
  // carries over by itself.
  bowl->rim = Vector3(kBowlRim.x * kBowlStretch.x, kBowlRim.y, kBowlRim.x * kBowlStretch.z);
  bowl->Foods = GameObject::Create("Foods", go);
  GameObject* sparkle = GameObject::Create("ResultEffect", go);
  sparkle->transform().SetLocalPosition(Vector3(0, 1.2f, 0));
  sparkle->transform().SetLocalEulerAngles(Vector3(-90, 0, 0));
  ParticleLook look = GoldSparkleLook(40, 1.0f, 2, 4, 40);
  look.playOnAwake = false;
  AddParticles(sparkle, look);
  bowl->resultEffect = sparkle->GetComponent<engine::ParticleSystem>();
  stage.bowl = bowl;
}

void BuildBoard(GameObject* parent, CutFood::GameStage& stage, Color wood) {
  GameObject* go = GameObject::Create("CuttingBoard", parent);
  go->transform().SetPosition(board::kBoardCentre);
  board::BuildBoardLook(go, wood);
  auto* body = go->AddComponent<engine::Rigidbody>();
  // Kinematic, so the board goes where code puts it and is not pushed by gravity or by the food
  // lying on it.
  body->SetIsKinematic(true);
  auto* cb = go->AddComponent<CutFood::CuttingBoard>();
  cb->startPhysic.name = "BoardGrip";
  // Grippy for the cutting phase and nearly frictionless for the slide into the bowl.
  cb->startPhysic.staticFriction = cb->startPhysic.dynamicFriction = 0.9f;
  cb->finishPhysic.name = "BoardSlide";
  cb->finishPhysic.staticFriction = cb->finishPhysic.dynamicFriction = 0.02f;
  // The smaller friction of the two touching surfaces counts, so the food slides off even if its
  // own surface is rough.
  cb->finishPhysic.frictionCombine = engine::PhysicMaterialCombine::Minimum;
  // Low invisible walls round the board keep the pieces on it while cutting.
  GameObject* rims = GameObject::Create("Rims", go);
  const Vector3 half = board::kBoardSize * 0.5f;
  struct Wall {
    Vector3 at, size;
  };
  // Each wall is 0.1 thick and set 0.05 outside the edge, so its inner face lines up with the
  // board's side and takes no room from it. At height 0.4 and 0.8 tall, the walls reach from the
  // board's middle plane up to 0.8 above it.
  for (const Wall& w : {Wall{{half.x + 0.05f, 0.4f, 0}, {0.1f, 0.8f, board::kBoardSize.z}},
                        Wall{{-half.x - 0.05f, 0.4f, 0}, {0.1f, 0.8f, board::kBoardSize.z}},
                        Wall{{0, 0.4f, half.z + 0.05f}, {board::kBoardSize.x, 0.8f, 0.1f}},
                        Wall{{0, 0.4f, -half.z - 0.05f}, {board::kBoardSize.x, 0.8f, 0.1f}}}) {
    GameObject* wall = GameObject::Create("Rim", rims);
    wall->transform().SetLocalPosition(w.at);
    wall->AddComponent<engine::BoxCollider>()->SetSize(w.size);
  }
  // The walls share one parent so that the board component can handle them as a single object.
  cb->hideColliders = rims;
  cb->Foods = GameObject::Create("Foods", go);
  stage.cuttingBoard = cb;
}

// Puts one row of the level table into the scene. The stage component comes first because
// BuildBoard and BuildBowl store their results in it.
void BuildLevel(GameObject& root, const CutLevel& level) {
  auto* stage = root.AddComponent<CutFood::GameStage>();
  stage->maxCut = level.maxCut;
  board::BuildWorktop(&root, level.towel);
  BuildBoard(&root, *stage, level.wood);
  BuildBowl(&root, *stage, level.bowl);
  // Reads two fields that the calls above have just filled, so it cannot move before them.
  stage->bowl->cuttingBoard = stage->cuttingBoard;
  // Start and finish are empty markers that hold a pose: the start lies where the board is built,
  // the finish over the bowl with the tip already in its rotation.
  GameObject* start = GameObject::Create("BoardStartPos", &root);
  start->transform().SetPosition(board::kBoardCentre);
  GameObject* finish = GameObject::Create("BoradFinishPos", &root);
  finish->transform().SetPosition(kBoardFinish);
  finish->transform().SetLocalEulerAngles(kBoardFinishEuler);
  stage->boardStartPos = start;
  stage->boradFinishPos = finish;
  GameObject* foods = GameObject::Create("Foods", &root);
  stage->Foods = foods;
  for (const FoodPlace& place : level.foods) {
    const KitchenFood* kind = FindKitchenFood(place.food);
    const engine::Template* t = engine::Resources::LoadTemplate(CutFoodFoodPath(place.food));
    // A food needs both its description and its template; if either is missing, the level is laid
    // out without it.
    if (!kind || !t) continue;
    // Used for the height: half the board's thickness plus half the food's own height plus a gap
    // of 0.01 puts the food just above the surface, whatever its shape. Along the board, a z of
    // 1.4 in the table means the middle, so the first level's carrot at 0.4 lies 1.0 nearer to the
    // player.
    engine::Bounds b = KitchenFoodMesh(*kind)->bounds();
    Vector3 at = board::kBoardCentre +
                 Vector3(place.x, board::kBoardSize.y / 2 + b.extents.y + 0.01f, place.z - 1.4f);
    GameObject* food =
        engine::Instantiate(t, at, engine::Euler(Vector3(0, place.yaw, 0)), &foods->transform());
    // Laid on the board, it stays put until the board tips, like a picked food.
    food->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
  }
  // Comes after the foods are placed, so that they too end up on the cutting layer.
  root.SetLayerRecursively(board::kCuttingLayer);
}

// Builds the knife under a rig that fixes its frame of movement and returns the component through
// the reference. The touch source, camera, progress bar and hint are not set here; BuildProcess
// fills them in afterwards.
void BuildKnife(GameObject* parent, CutFood::Knife*& out) {
  GameObject* rig = GameObject::Create("KnifeRig", parent);
  rig->transform().SetPosition(kKnifeRig);
  GameObject* go = GameObject::Create("Knife", rig);
  go->transform().SetLocalPosition(kKnifeRest);
  // The -62 is the same angle as upCutRotate below, so the knife is built in its raised pose.
  // Change both together.
  go->transform().SetLocalEulerAngles(Vector3(0, -90, -62));
  GameObject* model = GameObject::Create("Model", go);
  // Shows the first knife of the list, which must not be empty, since front() on an empty
  // container is undefined. If the template is not found, the model object stays empty and the
  // rest of the knife still works.
  if (const engine::Template* first =
          engine::Resources::LoadTemplate("CutFood/" + KitchenKnifes().front().name))
    engine::Instantiate(first, &model->transform());
  GameObject* blade = GameObject::Create("Blade", go);
  auto* box = blade->AddComponent<engine::BoxCollider>();
  // The box starts 0.45 up from the knife's origin and covers the blade's full length; the slice
  // point below uses the same middle height, so the two need to move together.
  box->SetCenter(Vector3(-0.25f, 0.45f + kKnifeBladeLength / 2, 0));
  box->SetSize(Vector3(0.5f, kKnifeBladeLength, 0.12f));
  // A trigger reports overlaps without pushing the food aside. It starts disabled, so a knife that
  // is merely hovering touches nothing.
  box->SetIsTrigger(true);
  box->SetEnabled(false);
  GameObject* slice = GameObject::Create("SlicePoint", go);
  slice->transform().SetLocalPosition(Vector3(-0.05f, 0.45f + kKnifeBladeLength / 2, 0));
  slice->transform().SetLocalEulerAngles(Vector3(90, 0, 0));
  auto* body = go->AddComponent<engine::Rigidbody>();
  body->SetIsKinematic(true);
  auto* se = go->AddComponent<engine::AudioSource>();
  se->clip = engine::AudioClips::Get("CUT_chop");
  se->playOnAwake = false;
  out = go->AddComponent<CutFood::Knife>();
  out->upCutRotate = -62;
  out->downCutRotate = -90;
  // Heights are in the rig's frame. The rig sits 1 below the board's top, so the lower position of
  // 1 puts the knife's origin exactly level with that top, 1.6 below its raised height.
  out->upCutPos = kKnifeRest.y;
  // The sweep is centred on the rig's x and z and uses the reach constants defined above.
  out->minXPos = kKnifeRest.x - kKnifeAcross;
  out->maxXPos = kKnifeRest.x + kKnifeAcross;
  out->minZPos = kKnifeRest.z - kKnifeBack;
  out->maxZPos = kKnifeRest.z + kKnifeForward;
  out->downCutPos = 1;
  out->cutHaptic = services::HapticKind::LightImpact;
  out->hapticDuration = 0.4f;  // once a chop: up and down take 0.2 s each
  out->se = se;
  out->slicePoint = slice;
  out->knifeCollider = box;
  rig->SetLayerRecursively(board::kCuttingLayer);
}

// Draws a finger and a trail over the scene to show the gesture. The group neither blocks raycasts
// nor is interactable, so a touch that lands on the hint passes through it.
CutFood::TapSlide* BuildHint(GameObject* parent) {
  GameObject* canvas = UiCanvas(parent, "TapSlideCanvas", 25);
  auto* group = canvas->AddComponent<engine::ui::CanvasGroup>();
  group->blocksRaycasts = false;
  group->interactable = false;
  auto* trail = UiImage(canvas, "Trail", Vector2(0.5f, 0.42f), Vector2(0), Vector2(70, 70),
                        Color(1, 1, 1, 0.45f), sprites::kEmotionWow);
  trail->raycastTarget = false;
  auto* finger = UiImage(canvas, "Finger", Vector2(0.5f, 0.42f), Vector2(0), Vector2(120, 150),
                         Color::White(), sprites::kFinger);
  finger->raycastTarget = false;
  auto* hint = canvas->AddComponent<CutFood::TapSlide>();
  hint->canvasGroup = group;
  hint->finger = finger->rectTransform();
  hint->line = trail->gameObject();
  hint->lineScaleX = 150;
  hint->lineScaleY = 120;
  // Keeps the figure flat on the canvas.
  hint->lineScaleZ = 0;
  hint->lineLength = 2;
  return hint;
}

// Wires the process together. The order follows the fields: the manager needs the touch source and
// camera, the knife needs the manager's camera, the progress bar needs the finished display and
// knife, and the hint is handed to both manager and knife.
void BuildProcess(GameObject& root) {
  auto* controller = root.AddComponent<CutFood::Sample::CuttingFood>();
  // Keeps the order of KitchenFoods, so a food's index in that list is also its index here.
  for (const KitchenFood& food : KitchenFoods())
    controller->foodTemplates.push_back(
        engine::Resources::LoadTemplate(CutFoodFoodPath(food.name)));
  auto* touch = root.AddComponent<MiniGame::TouchEvent>();
  touch->isEditor = true;

  GameObject* camObject = board::BuildBoardCamera(&root, "CutFoodCamera", board::kCuttingLayer);
  camObject->transform().SetPosition(kCameraPosition);
  camObject->transform().SetEulerAngles(kCameraEuler);
  // Records the camera's starting pose in a marker of its own, with the same constants as the
  // camera, so the pose remains known after the camera has moved.
  GameObject* cameraPos = GameObject::Create("CameraPos", &root);
  cameraPos->transform().SetPosition(kCameraPosition);
  cameraPos->transform().SetLocalEulerAngles(kCameraEuler);
  GameObject* cameraFinish = GameObject::Create("CameraFinishPos", &root);
  // Sets a position and leaves the marker's rotation at its default.
  cameraFinish->transform().SetPosition(kCameraFinish);

  GameObject* managerObject = GameObject::Create("GameManager", &root);
  auto* manager = managerObject->AddComponent<CutFood::GameManager>();
  auto levels = std::make_shared<CutFood::LevelData>();
  // Paths count from 1 while the list counts from 0, so Level1 ends up at index 0.
  for (int i = 1; i <= kCutFoodLevelCount; ++i)
    levels->levels.push_back(engine::Resources::LoadTemplate(CutFoodLevelPath(i)));
  manager->levels = levels;
  manager->touchEvent = touch;
  manager->mainCamera = camObject->GetComponent<engine::Camera>();
  manager->cameraPos = cameraPos;
  manager->cameraFinishPos = cameraFinish;
  controller->gameManager = manager;

  CutFood::Knife* knife = nullptr;
  BuildKnife(&root, knife);
  // The knife listens to the same touch source and looks through the same camera as the manager,
  // so both work from one set of input.
  knife->touchEvent = touch;
  knife->view = manager->mainCamera;
  manager->knife = knife;

  MiniGameUIOptions ui;
  ui.hint = "HOLD AND SLIDE";
  ui.caption1 = "Well chopped!";
  ui.caption2 = "Yummy!";
  ui.barTitle = "CUT";
  // The shared display's finger guide is left out because this game builds its own sliding hint
  // below.
  ui.guide = false;
  MiniGameUICanvas* display = BuildMiniGameUI(&root, ui);
  // The knife fills the bar itself, one step a cut.
  display->style.bar = MiniGameUIStyle::Bar::DirectFill;
  // Must match the names that the shared builder gives the frame and the bar. The lookup below
  // uses the same path, and if it finds nothing the knife's progress field is left as it was.
  display->style.barPath = "PRBarGroup/Bar";
  if (GameObject* bar = display->gameObject()->Find("PRBarGroup/Bar"))
    knife->progress = bar->GetComponent<engine::ui::Image>();
  // "Done!" over the bowl while the food goes in.
  GameObject* resultCanvas = UiCanvas(&root, "CutResultCanvas", 26);
  auto* resultGroup = resultCanvas->AddComponent<engine::ui::CanvasGroup>();
  // Fully transparent but present from the start, so showing the text later is a matter of raising
  // the alpha. It does not block touches even then.
  resultGroup->alpha = 0;
  resultGroup->blocksRaycasts = false;
  UiText(resultCanvas, "DoneText", Vector2(0.5f, 0.62f), Vector2(0), Vector2(900, 200),
         "All chopped!", 110, Color::Bytes(255, 200, 60))
      ->gameObject()
      ->AddComponent<engine::ui::Outline>()
      ->effectColor = Color(0.35f, 0.15f, 0.05f, 1);
  manager->resultUI = resultGroup;

  // One hint object is shared by the manager and the knife, so a change made through either is
  // seen by both.
  auto* hint = BuildHint(&root);
  manager->tapSlide = hint;
  knife->tapSlide = hint;
}

}  // namespace

// Registering and loading both go through this function, so the path format lives in one place.
// Levels count from 1.
std::string CutFoodLevelPath(int level) {
  return "CutFood/Levels/Level" + std::to_string(level);
}

std::string CutFoodFoodPath(const std::string& food) {
  return "CutFood/Foods/" + food;
}

// Registers the parts from the bottom up: knives, then each food's juice and the food itself, then
// the levels, and the process last. Each builder loads earlier entries by path, so this order has
// them in place whenever a builder runs.
void RegisterCuttingFoodContent() {
  RegisterCutFoodKnives();
  for (const KitchenFood& food : KitchenFoods()) {
    RegisterJuice(food);
    engine::Resources::RegisterTemplate(CutFoodFoodPath(food.name),
                                        [food](GameObject& root) { BuildFood(root, food); });
  }
  // The level number is captured by value, because the loop variable changes after each
  // registration. Level 1 reads entry 0 of the table.
  for (int i = 1; i <= kCutFoodLevelCount; ++i)
    engine::Resources::RegisterTemplate(
        CutFoodLevelPath(i), [i](GameObject& root) { BuildLevel(root, Levels()[i - 1]); });
  engine::Resources::RegisterTemplate(std::string(ProcessManager::kCuttingFoodPath), BuildProcess);
}

}  // namespace ember::content
