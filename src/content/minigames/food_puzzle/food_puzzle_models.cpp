/*
 * Builds the puzzle's foods, fridge and kitchen in code from simple meshes. A constant table pairs
 * a food kind with the function that shapes it; RegisterFoodTemplates turns its rows into
 * templates, and BuildFood wraps the shaped model with a collider, a body, its PuzzleFood and a
 * sparkle. BuildFood, BuildFridge and BuildKitchen share one order: add coloured parts under a
 * holder, fold the plain ones with Flatten, and set the puzzle layer last so that it reaches what
 * was added before. The fridge's door stays a separate child because the animator turns it by
 * name.
 */
#include "content/minigames/food_puzzle/food_puzzle_models.h"

#include <functional>

#include "content/models/model_kit.h"
#include "minigames/food_puzzle/moving_camera.h"
#include "minigames/food_puzzle/puzzle_food.h"
#include "platform/engine/anim/animator.h"
#include "platform/engine/fx/particle_system.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/render/light.h"
#include "platform/engine/render/mesh_builders.h"
#include "platform/engine/render/mesh_ops.h"
#include "platform/engine/render/mesh_renderer.h"

namespace ember::content::food_puzzle {

using engine::Color;
using engine::GameObject;
using engine::Mesh;
using engine::Vector2;
using engine::Vector3;
namespace Meshes = engine::Meshes;

namespace {

const Color kFridgeWhite = Color::Bytes(240, 236, 226);
const Color kFridgeInside = Color::Bytes(222, 233, 240);
const Color kLeafGreen = Color::Bytes(80, 160, 70);

// The shift goes into the vertices, so the object showing the mesh keeps its own origin. Normals
// stay as they are, because a shift does not turn a surface.
Mesh Moved(Mesh mesh, Vector3 by) {
  for (auto& v : mesh.vertices) v += by;
  mesh.MarkChanged();
  return mesh;
}

// Normals are divided by the scale, not multiplied, so they stay square to the squashed surface.
// With a scale of 0.85 in y, a normal of (0.71, 0.71, 0) becomes (0.71, 0.83, 0) before it is
// normalised and leans further up, as a flatter top should. No component of the scale may be zero.
Mesh Squashed(Mesh mesh, Vector3 scale) {
  for (auto& v : mesh.vertices) v *= scale;
  for (auto& n : mesh.normals) n = glm::normalize(n / scale);
  mesh.MarkChanged();
  return mesh;
}

// Folds the plain parts under `holder` (a mesh and one plain lit colour,
// nothing else, no children) into one mesh on `holder`, each part's colour
// baked into its vertices: one draw instead of many. Blended parts stay.
void Flatten(GameObject* holder, const std::string& name) {
  engine::Mesh merged;
  std::vector<GameObject*> folded;
  // This pass just collects: destroying a child here would disturb the list being walked.
  for (auto& child : holder->children()) {
    GameObject* part = child.get();
    auto* filter = part->GetComponent<engine::MeshFilter>();
    auto* renderer = part->GetComponent<engine::MeshRenderer>();
    // Exactly two components means a filter and a renderer and nothing more. A part with a
    // collider, such as the door's panel, therefore stays an object of its own.
    if (!filter || !renderer || !filter->mesh || !part->children().empty() ||
        part->components().size() != 2 || renderer->materials.size() != 1 ||
        renderer->materials[0]->kind != engine::ShaderKind::Lit ||
        !renderer->materials[0]->textures.empty())
      continue;
    // The part's mesh is held by a shared pointer, so a copy is painted. The local matrix is
    // enough to bring it into the holder's space, because the parts are direct children.
    Mesh painted = *filter->mesh;
    painted.colors.assign(painted.vertices.size(), renderer->materials[0]->color());
    engine::MeshOps::Append(merged, painted, part->transform().localMatrix(), 0);
    folded.push_back(part);
  }
  // One part alone gains nothing from folding. The egg is such a case: its single shell stays a
  // child and the holder gets no mesh.
  if (folded.size() < 2) return;
  // After this the folded parts can no longer be found by name. A part that must be moved or
  // pressed later has to be kept out of the fold, for example by a component of its own.
  for (GameObject* part : folded) engine::DestroyImmediate(part);
  merged.MarkChanged();
  holder->AddComponent<engine::MeshFilter>()->mesh = std::make_shared<Mesh>(std::move(merged));
  holder->AddComponent<engine::MeshRenderer>()->materials = {Mat(name, Color::White())};
}

// Models stand on y = 0, about 0.5 wide and 0.5 tall.
void Tomato(GameObject* m) {
  // Squashing brings the half height to 0.26 * 0.85 = 0.221, so a centre at 0.23 leaves the
  // underside just above y = 0.
  AddPart(m, "Fruit", Squashed(Meshes::Sphere(0.26f, 12, 8, Flat()), {1, 0.85f, 1}),
          Mat("Tomato", Color::Bytes(222, 52, 40)), {0, 0.23f, 0});
  AddPart(m, "Stem", Meshes::Cone(0.1f, 0.06f, 5, true, Flat()), Mat("TomatoLeaf", kLeafGreen),
          {0, 0.45f, 0});
}

void Carrot(GameObject* m) {
  AddPart(m, "Root", Meshes::Cone(0.13f, 0.46f, 8, true, Flat()),
          Mat("Carrot", Color::Bytes(240, 128, 30)), {0, 0.25f, 0}, {0, 0, 180});
  // The three leaves fan outwards: i - 1 runs -1, 0, 1, giving offsets of -0.05, 0 and 0.05 with
  // rolls of 25, 0 and -25 degrees.
  for (int i = 0; i < 3; ++i)
    AddPart(m, "Leaf" + std::to_string(i), Meshes::Cone(0.04f, 0.16f, 4, true, Flat()),
            Mat("CarrotLeaf", kLeafGreen), {(i - 1) * 0.05f, 0.55f, 0}, {0, 0, (i - 1) * -25.0f});
}

void Eggplant(GameObject* m) {
  AddPart(m, "Body", Meshes::Capsule(0.17f, 0.48f, 10, 4, Flat()),
          Mat("Eggplant", Color::Bytes(110, 50, 130)), {0, 0.25f, 0}, {0, 0, 12});
  AddPart(m, "Cap", Meshes::Cone(0.12f, 0.1f, 6, true, Flat()), Mat("EggplantCap", kLeafGreen),
          {0.04f, 0.5f, 0});
}

void Cheese(GameObject* m) {
  const Vector2 wedge[] = {{-0.27f, 0}, {0.27f, 0}, {0.27f, 0.32f}};
  AddPart(m, "Wedge", Meshes::Extrusion(wedge, 0.36f, Flat()),
          Mat("Cheese", Color::Bytes(250, 205, 70)));
  // The holes sit near the front face and below the slope. The first is at x = 0.05, y = 0.08,
  // where the wedge is about 0.19 high; the second at x = 0.17, y = 0.14, where it is about 0.26.
  for (int i = 0; i < 2; ++i)
    AddPart(m, "Hole" + std::to_string(i), Meshes::Sphere(0.045f, 6, 4, Flat()),
            Mat("CheeseHole", Color::Bytes(215, 160, 40)),
            {0.05f + i * 0.12f, 0.08f + i * 0.06f, -0.17f});
}

void Egg(GameObject* m) {
  // Pairs of radius and height from the bottom up. Both ends have radius 0, so the shell closes by
  // itself, and the widest part lies low, which puts the blunt end down.
  const Vector2 profile[] = {{0, 0},         {0.14f, 0.03f}, {0.2f, 0.12f}, {0.2f, 0.24f},
                             {0.16f, 0.37f}, {0.09f, 0.45f}, {0, 0.48f}};
  engine::LatheOptions o;
  o.segments = 10;
  o.mesh = Flat();
  AddPart(m, "Shell", Meshes::Lathe(profile, o), Mat("Egg", Color::Bytes(250, 244, 232)));
}

void Mushroom(GameObject* m) {
  AddPart(m, "Stem", Meshes::Cylinder(0.08f, 0.24f, 8, true, Flat()),
          Mat("MushroomStem", Color::Bytes(238, 226, 205)), {0, 0.12f, 0});
  const Vector2 cap[] = {{0.27f, 0}, {0.24f, 0.12f}, {0.14f, 0.21f}, {0, 0.24f}};
  engine::LatheOptions o;
  o.segments = 10;
  // The cap's profile starts at radius 0.27, not 0, so its underside would be open without this.
  o.capStart = true;
  o.mesh = Flat();
  AddPart(m, "Cap", Meshes::Lathe(cap, o), Mat("MushroomCap", Color::Bytes(170, 95, 60)),
          {0, 0.22f, 0});
}

void Lemon(GameObject* m) {
  // The stretch in x makes the half length 0.25 * 1.15 = 0.2875, which is why the tip below sits
  // at x = 0.29. Change one with the other.
  AddPart(m, "Fruit", Squashed(Meshes::Sphere(0.25f, 10, 8, Flat()), {1.15f, 0.82f, 0.85f}),
          Mat("Lemon", Color::Bytes(255, 226, 60)), {0, 0.21f, 0});
  AddPart(m, "Tip", Meshes::Sphere(0.05f, 6, 4, Flat()),
          Mat("LemonTip", Color::Bytes(230, 200, 40)), {0.29f, 0.21f, 0});
}

void Broccoli(GameObject* m) {
  AddPart(m, "Stalk", Meshes::Cylinder(0.07f, 0.24f, 6, true, Flat()),
          Mat("BroccoliStalk", Color::Bytes(150, 190, 90)), {0, 0.12f, 0});
  const Vector3 florets[] = {{0, 0.36f, 0}, {-0.14f, 0.3f, 0}, {0.14f, 0.3f, 0}, {0, 0.3f, -0.1f}};
  for (int i = 0; i < 4; ++i)
    AddPart(m, "Floret" + std::to_string(i), Meshes::Sphere(0.13f, 7, 5, Flat()),
            Mat("Broccoli", Color::Bytes(52, 130, 60)), florets[i]);
}

struct KindModel {
  FoodKind kind;
  void (*build)(GameObject*);
};

// A new kind needs a row here, and its id must be unique: FoodTemplatePath returns the first
// match, so a repeated id would register two models under one path. The order of the rows is also
// the order of FoodKinds().
const KindModel kModels[] = {
    {{1, "Tomato"}, Tomato}, {{2, "Carrot"}, Carrot},     {{3, "Eggplant"}, Eggplant},
    {{4, "Cheese"}, Cheese}, {{5, "Egg"}, Egg},           {{6, "Mushroom"}, Mushroom},
    {{7, "Lemon"}, Lemon},   {{8, "Broccoli"}, Broccoli},
};

void BuildFood(GameObject& root, const KindModel& model) {
  GameObject* look = GameObject::Create("Model", &root);
  // The scale is on the look alone. A model 0.5 wide is drawn 0.575 wide, while the collider on
  // the root keeps its 0.5.
  look->transform().SetLocalScale(Vector3(1.15f));
  model.build(look);
  Flatten(look, model.kind.name);
  auto* box = root.AddComponent<engine::BoxCollider>();
  box->SetCenter({0, 0.25f, 0});
  box->SetSize({0.5f, 0.5f, 0.5f});
  // As a trigger on a kinematic body without gravity, a food stays where it is put and does not
  // push its neighbours.
  box->SetIsTrigger(true);
  auto* body = root.AddComponent<engine::Rigidbody>();
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  auto* food = root.AddComponent<MiniGame::PuzzleFood>();
  food->foodId = model.kind.id;
  GameObject* pop = GameObject::Create("PopEffect", &root);
  pop->transform().SetLocalPosition({0, 0.25f, -0.3f});
  // Turned from facing forward to facing up; the position above puts the burst in front of the
  // food, on the viewer's side.
  pop->transform().SetLocalEulerAngles({-90, 0, 0});
  ParticleLook sparkle;
  sparkle.burst = 14;
  sparkle.lifetime = 0.5f;
  sparkle.speedMin = 1.2f;
  sparkle.speedMax = 2.2f;
  sparkle.sizeMin = 0.05f;
  sparkle.sizeMax = 0.1f;
  sparkle.colorA = Color::Bytes(255, 240, 150);
  sparkle.colorB = Color::Bytes(255, 255, 255);
  sparkle.coneAngle = 80;
  sparkle.loop = false;
  sparkle.playOnAwake = false;
  sparkle.additive = true;
  sparkle.shrink = true;
  AddParticles(pop, sparkle);
  food->effect = pop->GetComponent<engine::ParticleSystem>();
  root.SetLayerRecursively(kPuzzleLayer);
}

// The door swings open to the left about its hinge in 0.4 s and closes again.
std::shared_ptr<const engine::AnimatorController> DoorController() {
  // Built on the first call and shared by later ones. The track path "Door" must match the name of
  // the child that BuildFridge makes, or the clips move nothing.
  static const auto controller = [] {
    using engine::AnimationClip;
    using engine::TrackProperty;
    auto closed = std::make_shared<AnimationClip>("Closed");
    closed->AddVector3Track("Door", TrackProperty::LocalEuler, {{0, {0, 0, 0}}});
    auto opening = std::make_shared<AnimationClip>("Opening");
    // Most of the swing comes early: 95 degrees in the first 0.25 s, then 15 more in the last 0.15
    // s, so the door slows as it ends.
    opening->AddVector3Track("Door", TrackProperty::LocalEuler,
                             {{0, {0, 0, 0}}, {0.25f, {0, 95, 0}}, {0.4f, {0, 110, 0}}});
    auto closing = std::make_shared<AnimationClip>("Closing");
    closing->AddVector3Track("Door", TrackProperty::LocalEuler,
                             {{0, {0, 110, 0}}, {0.3f, {0, 0, 0}}});
    auto c = std::make_shared<engine::AnimatorController>("FridgeDoor");
    c->AddParameter(MiniGame::MovingCamera::ANIM_NAME, engine::AnimatorParameterType::Bool);
    c->AddState("Closed", closed);
    c->AddState("Opening", opening);
    c->AddState("Closing", closing);
    using Mode = engine::AnimatorCondition::Mode;
    // A door that is closing can open again directly. Nothing leads from Closing back to Closed,
    // and nothing needs to: Closing ends at 0 degrees, the same pose, and has its own way to
    // Opening.
    c->AddTransition("Closed", "Opening").When(MiniGame::MovingCamera::ANIM_NAME, Mode::If);
    c->AddTransition("Closing", "Opening").When(MiniGame::MovingCamera::ANIM_NAME, Mode::If);
    c->AddTransition("Opening", "Closing").When(MiniGame::MovingCamera::ANIM_NAME, Mode::IfNot);
    return std::shared_ptr<const engine::AnimatorController>(c);
  }();
  return controller;
}

}  // namespace

const std::vector<FoodKind>& FoodKinds() {
  static const std::vector<FoodKind> kinds = [] {
    std::vector<FoodKind> out;
    for (const KindModel& m : kModels) out.push_back(m.kind);
    return out;
  }();
  return kinds;
}

// An id without a row gives an empty path.
std::string FoodTemplatePath(int id) {
  for (const KindModel& m : kModels)
    if (m.kind.id == id) return std::string("FoodPuzzle/Foods/") + m.kind.name;
  return "";
}

void RegisterFoodTemplates() {
  // The builders keep a reference to their row and run later, which works because kModels lives as
  // long as the program. A reference to a local copy would dangle.
  for (const KindModel& m : kModels)
    engine::Resources::RegisterTemplate(FoodTemplatePath(m.kind.id),
                                        [&m](GameObject& root) { BuildFood(root, m); });
}

Mesh SlotTileMesh(float size) {
  // The offset puts the tile between z = 0.36 and 0.40. The widest round food, the tomato, reaches
  // 0.26 * 1.15 = 0.30 back, so it stays clear of the tile.
  return Moved(Meshes::RoundedBox({size, size, 0.04f}, 0.1f, 2, Flat()), {0, 0.05f, 0.38f});
}

GameObject* BuildShelfPlate(GameObject* parent, float y) {
  auto glass = Mat("ShelfGlass", Color(0.8f, 0.92f, 0.97f, 0.55f), engine::ShaderKind::Transparent);
  // The given y is the plate's upper face: the glass is 0.05 thick and centred 0.025 lower, so y =
  // 2 fills 1.95 to 2.
  GameObject* plate =
      AddPart(parent, "ShelfPlate", Meshes::Box({kInteriorHalfWidth * 2, 0.05f, 1.1f}, Flat()),
              glass, {0, y - 0.025f, 0.05f});
  AddPart(plate, "Rim", Meshes::Box({kInteriorHalfWidth * 2, 0.07f, 0.04f}, Flat()),
          Mat("ShelfRim", Color::Bytes(200, 210, 218)), {0, 0, -0.55f});
  return plate;
}

GameObject* BuildFridge(GameObject* parent) {
  GameObject* fridge = GameObject::Create("Fridge", parent);
  auto shell = Mat("FridgeShell", kFridgeWhite);
  auto inside = Mat("FridgeInside", kFridgeInside);
  // With the current constants the interior runs from bottom = 0.25 to top = 6.05. The walls are
  // added outside it, so the shelves keep the full width and height.
  const float w = kInteriorHalfWidth, top = kInteriorCentreY + kInteriorHeight / 2,
              bottom = kInteriorCentreY - kInteriorHeight / 2;
  const float wall = 0.16f, depth = 1.5f, midZ = 0.05f;
  float height = top - bottom + 2 * wall;
  float cy = (top + bottom) / 2;
  // The back wall's front face lies at 0.8 - 0.08 = 0.72. The glow quad further down is set 0.01
  // in front of it, so the two do not flicker through each other.
  AddPart(fridge, "Back", Meshes::Box({2 * w + 2 * wall, height, wall}, Flat()), inside,
          {0, cy, midZ + depth / 2});
  AddPart(fridge, "Left", Meshes::Box({wall, height, depth}, Flat()), shell,
          {-w - wall / 2, cy, midZ});
  AddPart(fridge, "Right", Meshes::Box({wall, height, depth}, Flat()), shell,
          {w + wall / 2, cy, midZ});
  AddPart(fridge, "Top", Meshes::Box({2 * w + 2 * wall, wall, depth}, Flat()), shell,
          {0, top + wall / 2, midZ});
  AddPart(fridge, "Bottom", Meshes::Box({2 * w + 2 * wall, wall, depth}, Flat()), inside,
          {0, bottom - wall / 2, midZ});
  // Fills the gap between the floor and the bottom slab, 0.25 - 0.16 = 0.09 high. The interior
  // must start higher than one wall thickness, or this box has no height.
  AddPart(fridge, "Base", Meshes::Box({2 * w + 2 * wall, bottom - wall, depth}, Flat()),
          Mat("FridgeBase", Color::Bytes(90, 90, 96)), {0, (bottom - wall) / 2, midZ});
  // The inner back wall glows a little under the fridge light.
  AddPart(fridge, "InnerGlow", Meshes::Quad(2 * w, top - bottom),
          Mat("FridgeGlow", Color(0.9f, 0.96f, 1.0f, 0.25f), engine::ShaderKind::UnlitTransparent),
          {0, cy, midZ + depth / 2 - wall / 2 - 0.01f});

  // The door hangs on the left edge and swings towards the viewer.
  GameObject* door = GameObject::Create("Door", fridge);
  // The door's origin is the hinge, at the outer left edge, x = -1.86. Its parts are placed to the
  // right of it, from 0 to doorW, so turning this object about y swings the whole door.
  door->transform().SetLocalPosition({-w - wall, cy, midZ - depth / 2 - 0.06f});
  const float doorW = 2 * w + 2 * wall;
  GameObject* panel =
      AddPart(door, "Panel", Meshes::RoundedBox({doorW, height, 0.14f}, 0.06f, 2, Flat()), shell,
              {doorW / 2, 0, 0});
  // Closed, the door is in the way: a press on it picks up nothing behind it.
  panel->AddComponent<engine::BoxCollider>();
  AddPart(door, "Handle", Meshes::RoundedBox({0.1f, 1.3f, 0.12f}, 0.04f, 2, Flat()),
          Mat("FridgeHandle", Color::Bytes(170, 175, 182)), {doorW - 0.3f, 0.6f, -0.13f});
  AddPart(door, "Badge", Meshes::RoundedBox({0.9f, 0.35f, 0.03f}, 0.05f, 2, Flat()),
          Mat("FridgeBadge", Color::Bytes(226, 110, 70)), {doorW / 2, height / 2 - 0.5f, -0.08f});
  // Door shelves with a bottle and a carton, seen when it swings open.
  auto doorInside = Mat("DoorInside", kFridgeInside);
  AddPart(door, "DoorLiner", Meshes::Box({doorW - 0.3f, height - 0.4f, 0.04f}, Flat()), doorInside,
          {doorW / 2, 0, 0.09f});
  for (int i = 0; i < 2; ++i)
    AddPart(door, "DoorRack" + std::to_string(i), Meshes::Box({doorW - 0.4f, 0.3f, 0.3f}, Flat()),
            Mat("DoorRack", Color(0.8f, 0.9f, 0.97f, 0.7f), engine::ShaderKind::Transparent),
            {doorW / 2, -1.6f + i * 2.2f, 0.25f});
  // The bottle and carton heights follow the racks at y = -1.6 and 0.6, both 0.4 higher. Moving a
  // rack means moving what stands in it.
  AddPart(door, "Bottle", Meshes::Cylinder(0.14f, 0.8f, 8, true, Flat()),
          Mat("Bottle", Color::Bytes(90, 170, 110)), {0.8f, -1.2f, 0.25f});
  AddPart(door, "Carton", Meshes::Box({0.35f, 0.7f, 0.25f}, Flat()),
          Mat("Carton", Color::Bytes(245, 245, 250)), {1.8f, 1.0f, 0.25f});

  // The door is folded before the body. It then carries a mesh itself, but the body's fold passes
  // it over because it still has children: the panel with its collider and the see-through racks.
  // Without any child left it would be folded in and could no longer swing.
  Flatten(door, "FridgeDoor");
  Flatten(fridge, "FridgeBody");
  // The animator sits on the fridge, not the door, because the clips look for "Door" beneath their
  // own object.
  auto* animator = fridge->AddComponent<engine::Animator>();
  animator->SetController(DoorController());

  // A cool light inside, near the top, as in every fridge.
  GameObject* lamp = GameObject::Create("FridgeLight", fridge);
  lamp->transform().SetLocalPosition({0, top - 0.4f, -0.6f});
  auto* light = lamp->AddComponent<engine::Light>();
  light->type = engine::LightType::Point;
  light->color = Color::Bytes(220, 235, 255);
  light->intensity = 0.7f;
  light->range = 6.0f;
  // A soft light from the viewer's side keeps the white fridge white.
  GameObject* fill = GameObject::Create("FrontLight", fridge);
  fill->transform().SetLocalPosition({0.8f, top + 1.5f, -6.0f});
  auto* front = fill->AddComponent<engine::Light>();
  front->type = engine::LightType::Point;
  front->color = Color::Bytes(255, 236, 214);
  front->intensity = 0.9f;
  front->range = 16.0f;
  fridge->SetLayerRecursively(kPuzzleLayer);
  return fridge;
}

void BuildKitchen(GameObject* parent) {
  GameObject* kitchen = GameObject::Create("Kitchen", parent);
  AddPart(kitchen, "Wall", Meshes::Box({16, 14, 0.2f}), Mat("KitchenWall", palette::Tile),
          {0, 6, 1.6f});
  // A row of warm tiles at the height of a counter.
  for (int i = -4; i <= 4; ++i)
    AddPart(kitchen, "Tile" + std::to_string(i + 4),
            Meshes::RoundedBox({1.5f, 0.7f, 0.06f}, 0.05f, 1, Flat()),
            Mat("KitchenTile", i % 2 ? Color::Bytes(226, 170, 110) : Color::Bytes(240, 200, 140)),
            {i * 1.6f, 1.8f, 1.47f});
  // The floor's upper face is at y = 0, where the fridge's base starts, and it runs from z = -7 to
  // 3, so it reaches under the playing camera.
  AddPart(kitchen, "Floor", Meshes::Box({16, 0.2f, 10}), Mat("KitchenFloor", palette::Wood),
          {0, -0.1f, -2});
  for (int side : {-1, 1})
    AddPart(kitchen, side < 0 ? "CounterLeft" : "CounterRight",
            Meshes::RoundedBox({3, 1.4f, 1.6f}, 0.05f, 1, Flat()),
            Mat("Counter", palette::WoodDark), {side * 3.8f, 0.7f, 0.6f});
  // The fold comes before the layer is set, so the merged mesh and any part left over get the same
  // layer.
  Flatten(kitchen, "Kitchen");
  kitchen->SetLayerRecursively(kPuzzleLayer);
}

}  // namespace ember::content::food_puzzle
