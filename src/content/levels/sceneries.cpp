/*
 * Builds the grill levels and the table decorations in code and registers each builder as a
 * template, so a scenery is assembled when its template's builder runs. BuildScenery fills three
 * sibling groups under one root: kitchen, griddle and table. BuildGriddle records the foods it
 * makes in a shared list, and BuildTable reads that list to make the plated copies and hand the
 * pairs to the StageManager, so the griddle has to be built first. The table also loads the
 * decorations by the same "Decorations/" names that RegisterSceneries gives them.
 */
#include "content/levels/sceneries.h"

#include <functional>

#include "content/bonus/bonus_content.h"
#include "content/catalogue/catalogue.h"
#include "content/minigames/table_cleaning/cloth_patterns.h"
#include "content/models/model_kit.h"
#include "grill/stage_manager.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/mesh_builders.h"
#include "platform/engine/render/mesh_ops.h"

namespace ember::content {

using engine::Color;
using engine::GameObject;
using engine::Mesh;
using engine::Vector2;
using engine::Vector3;
namespace Meshes = engine::Meshes;

namespace {

// Bakes the turn and scale into the vertices, which leaves the object's own transform free for the
// piece's place and yaw. The part only points at the given mesh, which has to live until Merge
// returns.
Mesh Turned(const Mesh& mesh, Vector3 euler, Vector3 scale = Vector3(1)) {
  // Scale comes first, along the mesh's own axes, and then the turn; the other order would shear
  // an unevenly scaled shape.
  engine::MeshOps::Part part{
      &mesh, glm::mat4_cast(engine::Euler(euler)) * glm::scale(engine::Matrix4x4(1.0f), scale)};
  return engine::MeshOps::Merge(std::span<const engine::MeshOps::Part>(&part, 1));
}

// One kind of food on the griddle: its mesh, looks and where the pieces lie.
struct FoodKind {
  std::string name;
  // Called once per piece, so every piece starts from a freshly built mesh.
  std::function<Mesh()> mesh;
  FoodLook look;
  // The yaw sits between the two coordinates: {-0.8f, 15, 0.2f} means x -0.8, z 0.2, turned by 15
  // degrees.
  std::vector<Vector3> places;  // x, z on the griddle; y is the yaw in degrees
  // The default fits food 0.3 thick, such as the steak. Thicker or thinner shapes give their own
  // value, or they would sink into the iron or hover over it.
  float height = 0.15f;         // half the food's thickness above the surface
};

// Square tiles with grout lines, repeated `tiles` times across each side of
// the surface it is drawn on.
engine::MaterialPtr Tiles(Color tile, Vector2 tiles) {
  constexpr int kSize = 32, kGrout = 2;
  auto texture = std::make_shared<engine::Texture2D>();
  texture->name = "Tiles";
  texture->image.Resize(kSize, kSize);
  Color grout(tile.r * 0.7f, tile.g * 0.7f, tile.b * 0.7f);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Grout runs along two edges only; the next repeat of the texture closes the other two, so
      // the lines don't double up.
      bool line = x < kGrout || y < kGrout;
      // Every seventh diagonal is 5% brighter than the tile colour.
      float shade = 1.0f + 0.05f * ((x + y) % 7 == 0 ? 1 : 0);  // a faint glaze
      texture->image.SetPixel(x, y,
                              line ? grout : Color(tile.r * shade, tile.g * shade, tile.b * shade));
    }
  auto material = Mat("CounterTiles", Color::White());
  material->SetTexture("_MainTex", texture);
  // The Color serves as four plain numbers here: the repeat counts in x and y, then a zero offset.
  material->SetColor("_MainTex_ST", Color(tiles.x, tiles.y, 0, 0));
  return material;
}

void BuildKitchen(GameObject* group, Color accent) {
  AddPart(group, "Counter", Meshes::Box(Vector3(7, 0.4f, 12), Flat()),
          Mat("Counter", palette::Tile), Vector3(0, -0.45f, -2.75f));
  // The counter's top is at -0.45 + 0.2 = -0.25. The tiles lie 0.005 above it, so the two surfaces
  // don't flicker through each other. With 7 by 12 repeats on a 7 by 12 plane, a tile is one unit
  // square.
  AddPart(group, "CounterTiles", Meshes::Plane(7, 12, 1), Tiles(palette::Tile, Vector2(7, 12)),
          Vector3(0, -0.245f, -2.75f));
  AddPart(group, "CounterEdge", Meshes::Box(Vector3(7, 0.5f, 0.4f), Flat()),
          Mat("CounterEdge", palette::WoodDark), Vector3(0, -0.2f, 2.8f));
  AddPart(group, "OilBottle", Meshes::Cylinder(0.25f, 1.0f, 8, true, Flat()),
          Mat("Oil", Color(0.85f, 0.7f, 0.2f)), Vector3(-2.5f, 0.3f, 1.3f));
  AddPart(group, "OilCap", Meshes::Cylinder(0.1f, 0.2f, 8, true, Flat()),
          Mat("OilCap", Color(0.2f, 0.45f, 0.25f)), Vector3(-2.5f, 0.9f, 1.3f));
  AddPart(group, "Spatula", Meshes::Box(Vector3(0.3f, 0.05f, 1.6f), Flat()),
          Mat("Spatula", palette::Steel), Vector3(2.5f, 0.1f, 1.0f), Vector3(0, 20, 0));
  // The offset from the blade's centre, (0.29, 0.8), points along the same 20 degree yaw, so the
  // handle continues the blade in a straight line. Changing one yaw means moving this part too.
  AddPart(group, "SpatulaHandle", Meshes::Box(Vector3(0.16f, 0.08f, 0.7f), Flat()),
          Mat("SpatulaHandle", palette::WoodDark), Vector3(2.79f, 0.14f, 1.8f), Vector3(0, 20, 0));
  AddPart(group, "Towel", Meshes::Box(Vector3(1.0f, 0.08f, 0.8f), Flat()), Mat("Towel", accent),
          Vector3(-2.4f, 0.0f, -7.0f), Vector3(0, -15, 0));
}

// The turning griddle: an iron stand and, on it, the turning plate carrying
// the foods. The plate turns about its own forward axis, so it is laid with
// that axis pointing up and its content turned back upright.
void BuildGriddle(GameObject* group, const std::vector<FoodKind>& foods,
                  std::vector<engine::Ref<GameObject>>& grilled) {
  // The stand belongs to the group, not to "Griddle", so it stays still while the plate turns. It
  // is 0.25 wider than the plate and shows as a rim.
  AddPart(group, "GriddleStand", Meshes::Cylinder(kGriddleRadius + 0.25f, 0.4f, 20, true, Flat()),
          Mat("GriddleStand", palette::IronEdge), kGriddleCentre + Vector3(0, -0.1f, 0));
  GameObject* griddle = GameObject::Create("Griddle", group);
  griddle->transform().SetLocalPosition(kGriddleCentre);
  griddle->transform().SetLocalEulerAngles(Vector3(-90, 0, 0));
  GameObject* surface = GameObject::Create("Surface", griddle);
  // Cancels the parent's -90 degrees, so at rest y is up in this space and foods can be placed by
  // x and z. BuildTable relies on this when it reads their local positions.
  surface->transform().SetLocalEulerAngles(Vector3(90, 0, 0));
  // The iron is 0.2 thick and centred 0.1 below kGriddleTop, which puts its upper face exactly at
  // kGriddleTop.
  GameObject* iron =
      AddPart(surface, "GriddleIron", Meshes::Cylinder(kGriddleRadius, 0.2f, 24, true, Flat()),
              Mat("GriddleIron", palette::Iron), Vector3(0, kGriddleTop - 0.1f, 0));
  iron->SetTag("Grid");
  iron->AddComponent<engine::MeshCollider>();
  for (const FoodKind& kind : foods) {
    // Restarts for each kind, giving names such as Corn1, Corn2, Pepper1, Pepper2.
    int n = 0;
    for (const Vector3& place : kind.places) {
      GameObject* food =
          AddFood(surface, kind.name + std::to_string(++n), kind.mesh(), kind.look,
                  Vector3(place.x, kGriddleTop + kind.height, place.z), Vector3(0, place.y, 0));
      grilled.emplace_back(food);
    }
  }
  // A chest key may lie on the first piece, where the flame passes first.
  if (!foods.empty() && !foods[0].places.empty()) {
    const Vector3& place = foods[0].places[0];
    // Twice the half thickness is the food's upper side, and 0.05 more keeps the key clear of it:
    // 0.35 above the iron for a steak. As a child of the surface, the key turns with the foods.
    AddLevelKey(surface, Vector3(place.x, kGriddleTop + 2 * foods[0].height + 0.05f, place.z));
  }
}

// Needs the list already filled by BuildGriddle; with an empty list the table is still laid, but
// no food pairs reach the stage.
void BuildTable(GameObject* group, const std::vector<engine::Ref<GameObject>>& grilled,
                StageManager& stage) {
  GameObject* table = AddPart(group, "Table", Meshes::Box(Vector3(7, 0.4f, 12), Flat()),
                              Mat("Table", palette::WoodDark), Vector3(0, -0.2f, -2.75f));
  table->SetTag("Table");
  table->AddComponent<engine::BoxCollider>();
  // Planks with dark gaps between them, so the table reads as wood.
  constexpr int kPlanks = 6;
  // Each plank takes 7 / 6, about 1.17, of the width and is drawn 0.06 narrower, which leaves the
  // dark table showing as gaps. The first centre is at -3.5 + 0.58 = -2.92. Heights are local to
  // the table, whose top is at 0.2, so the planks rise 0.015 above it.
  for (int i = 0; i < kPlanks; ++i) {
    float width = 7.0f / kPlanks;
    Color wood = i % 2 ? palette::Wood : Color(0.66f, 0.46f, 0.29f);
    AddPart(table, "Plank", Meshes::Box(Vector3(width - 0.06f, 0.02f, 11.9f), Flat()),
            Mat("Plank", wood), Vector3(-3.5f + width * (i + 0.5f), 0.205f, 0));
  }
  // "table": the cloth that TableCloth dresses with the run's pattern.
  auto clothLook = Mat("TableCloth", Color::White());
  // The first pattern is the starting look, so the pattern list must hold at least one entry.
  clothLook->SetTexture("_MainTex", ClothPatterns()[0]);
  AddPart(group, "table", Meshes::Plane(5.2f, 5.2f, 1), clothLook,
          kTableCentre + Vector3(0, 0.025f, 0), Vector3(0, 6, 0));
  // Pairs of radius and height, from the centre of the upper side out to the rim and back
  // underneath. Starting and ending at radius 0 closes the solid.
  const Vector2 plateProfile[] = {{0, 0.12f}, {1.9f, 0.2f}, {2.2f, 0.25f}, {2.0f, 0}, {0, 0}};
  engine::LatheOptions lathe;
  lathe.segments = 20;
  lathe.mesh.flatShading = true;
  GameObject* plate = AddPart(group, "Plate", Meshes::Lathe(plateProfile, lathe),
                              Mat("Plate", palette::Plate), kTableCentre + Vector3(0, 0.05f, 0));
  plate->SetTag("Plate");
  // At radius 2.05 the profile is halfway between heights 0.2 and 0.25, so 0.225 sets the ring
  // right on the slope of the rim.
  AddPart(plate, "PlateRim", Meshes::Torus(2.05f, 0.035f, 32, 4, Flat()),
          Mat("PlateRim", Color(0.45f, 0.62f, 0.82f)), Vector3(0, 0.225f, 0));
  // A flat box stands in for the round plate: it spans heights 0 to 0.2 and is 4.2 across, against
  // the rim's 4.4.
  auto* plateCollider = plate->AddComponent<engine::BoxCollider>();
  plateCollider->SetCenter(Vector3(0, 0.1f, 0));
  plateCollider->SetSize(Vector3(4.2f, 0.2f, 4.2f));
  for (const auto& food : grilled) {
    // An empty reference gets neither a copy nor a pair, so grilledFoods can be shorter than the
    // list.
    if (!food) continue;
    // Subtracting kGriddleTop leaves the height above the iron, which is then added to the plate's
    // 0.25. Steak1 at (-0.8, kGriddleTop + 0.15, 0.2) lands at kTableCentre + (-0.56, 0.40, 0.14).
    Vector3 local = food->transform().localPosition();
    // The plated pieces lie a little closer together than on the griddle.
    Vector3 at =
        kTableCentre + Vector3(local.x * 0.7f, 0.25f + (local.y - kGriddleTop), local.z * 0.7f);
    GameObject* copy = AddPlatedFood(group, food->name() + "_Plated", *food, at,
                                     food->transform().localEulerAngles());
    // Ties each griddle piece to its own plated copy, in the order the pieces were made.
    stage.grilledFoods.push_back({food, copy});
  }
  // BuildDecoration uses the same 2.6 and 2.3 offsets to take this spot; move both together.
  AddPart(group, "SaltBottle", Meshes::Cylinder(0.22f, 0.8f, 8, true, Flat()),
          Mat("SaltBottle", palette::Plate), kTableCentre + Vector3(2.6f, 0.4f, 2.3f));
  GameObject* cam = GameObject::Create("Table Camera", group);
  cam->transform().SetLocalPosition(kStageCameraPosition);
  cam->transform().SetLocalEulerAngles(kStageCameraEuler);
  // Starts disabled, so building the scenery doesn't switch the view by itself.
  cam->AddComponent<engine::Camera>()->SetEnabled(false);
  AddTableCloth(group, false);
  // The component type and the catalogue function share a name, so both are qualified to tell them
  // apart.
  auto* decorations = group->AddComponent<ember::Decorations>();
  // Keeps catalogue order, so an index into DecorationsObjects matches the index in the catalogue.
  for (const CatalogueItem& item : content::Decorations())
    decorations->DecorationsObjects.push_back(
        engine::Resources::LoadTemplate("Decorations/" + item.name));
}

// The StageManager is added first because BuildTable writes the food pairs into it. The groups are
// siblings, so one can be shown or hidden without touching the others.
void BuildScenery(GameObject& root, const std::vector<FoodKind>& foods, Color accent) {
  auto* stage = root.AddComponent<StageManager>();
  GameObject* kitchen = GameObject::Create("KitchenGroup", &root);
  GameObject* griddle = GameObject::Create("GriddleGroup", &root);
  GameObject* table = GameObject::Create("TableGroup", &root);
  BuildKitchen(kitchen, accent);
  std::vector<engine::Ref<GameObject>> grilled;
  BuildGriddle(griddle, foods, grilled);
  BuildTable(table, grilled, *stage);
  stage->KitchenGroup = kitchen;
  stage->GriddleGroup = griddle;
  stage->TableGroup = table;
}

// Both arguments are plain colours, so a swapped pair would compile and show the food cooked from
// the start.
FoodLook Look(Color raw, Color cooked) {
  return FoodLook{raw, cooked};
}

// A table decoration of the catalogue, standing where the salt bottle stood:
// six shapes (vase, candle, flower pot, lamp, pepper mill, bowl of fruit).
void BuildDecoration(GameObject& root, const CatalogueItem& item) {
  auto body = Mat(item.name + "_Body", item.body);
  auto accent = Mat(item.name + "_Accent", item.accent);
  GameObject* d = GameObject::Create("Decoration", &root);
  // The height stays at the table centre's level; the shapes below lift themselves, as the 0.7
  // tall candle does with its 0.35.
  d->transform().SetLocalPosition(kTableCentre + Vector3(2.6f, 0.0f, 2.3f));
  switch (item.shape) {
    case 0: {
      const Vector2 vase[] = {{0, 0.9f},      {0.12f, 0.9f}, {0.1f, 0.7f},
                              {0.28f, 0.35f}, {0.2f, 0},     {0, 0}};
      engine::LatheOptions o;
      o.segments = 10;
      o.mesh.flatShading = true;
      AddPart(d, "Vase", Meshes::Lathe(vase, o), body);
      // The blossom reaches from 0.86 to 1.14, so it dips slightly into the vase's top at 0.9 and
      // leaves no gap.
      AddPart(d, "Flower", Meshes::Sphere(0.14f, 8, 5, Flat()), accent, Vector3(0, 1.0f, 0));
      break;
    }
    case 1:
      AddPart(d, "Candle", Meshes::Cylinder(0.12f, 0.7f, 10, true, Flat()), accent,
              Vector3(0, 0.35f, 0));
      AddPart(d, "Holder", Meshes::Cylinder(0.25f, 0.1f, 10, true, Flat()), body,
              Vector3(0, 0.05f, 0));
      // Unlit, so the flame keeps its full colour whatever the scene's lighting.
      AddPart(d, "Flame", Meshes::Cone(0.05f, 0.14f, 6, true, Flat()),
              Mat("CandleFlame", Color(1, 0.7f, 0.2f), engine::ShaderKind::Unlit),
              Vector3(0, 0.78f, 0));
      break;
    case 2:
      AddPart(d, "Pot", Meshes::Cylinder(0.25f, 0.35f, 8, true, Flat()), body,
              Vector3(0, 0.18f, 0));
      // The green is fixed; for this shape the item's accent colour isn't used.
      AddPart(d, "Plant", Meshes::Sphere(0.3f, 8, 5, Flat()),
              Mat("Plant", Color(0.3f, 0.62f, 0.3f)), Vector3(0, 0.55f, 0));
      break;
    case 3:
      AddPart(d, "LampFoot", Meshes::Cylinder(0.06f, 0.6f, 6, true, Flat()), accent,
              Vector3(0, 0.3f, 0));
      AddPart(d, "LampShade", Meshes::Cone(0.3f, 0.35f, 10, true, Flat()), body,
              Vector3(0, 0.7f, 0));
      break;
    case 4: {
      const Vector2 mill[] = {{0, 0.9f},     {0.14f, 0.9f}, {0.2f, 0.6f},
                              {0.16f, 0.4f}, {0.22f, 0},    {0, 0}};
      engine::LatheOptions o;
      o.segments = 8;
      o.mesh.flatShading = true;
      AddPart(d, "Mill", Meshes::Lathe(mill, o), body);
      break;
    }
    // Takes shape 5 and any other number too, so an item with an unexpected shape still gets a
    // model.
    default:
      AddPart(d, "Bowl", Meshes::Cylinder(0.35f, 0.15f, 10, true, Flat()), body,
              Vector3(0, 0.08f, 0));
      // Steps of 2.1 radians are about a third of a turn, so the fruits sit at roughly 0, 120 and
      // 241 degrees. Their centres are about 0.24 apart with a radius of 0.13, so they just press
      // together.
      for (int i = 0; i < 3; ++i)
        AddPart(d, "Fruit", Meshes::Sphere(0.13f, 8, 5, Flat()), accent,
                Vector3(0.14f * std::cos(i * 2.1f), 0.22f, 0.14f * std::sin(i * 2.1f)));
      break;
  }
}

}  // namespace

void RegisterSceneries() {
  // The item is captured by copy, so the builder doesn't depend on the loop variable.
  for (const CatalogueItem& item : content::Decorations())
    engine::Resources::RegisterTemplate("Decorations/" + item.name,
                                        [item](GameObject& root) { BuildDecoration(root, item); });
  auto add = [](const std::string& name, std::vector<FoodKind> foods, Color accent) {
    // Foods and accent are copied into the builder, since add's parameters are gone once it
    // returns.
    engine::Resources::RegisterTemplate(
        "Levels/" + name, [foods, accent](GameObject& root) { BuildScenery(root, foods, accent); });
  };
  add("Steak",
      {{"Steak",
        [] { return Meshes::RoundedBox(Vector3(1.5f, 0.3f, 1.0f), 0.12f, 2); },
        Look(Color(0.84f, 0.34f, 0.40f), Color(0.46f, 0.26f, 0.11f)),
        {{-0.8f, 15, 0.2f}, {0.8f, -20, -0.3f}}}},
      Color(0.3f, 0.5f, 0.8f));
  // The height equals the capsule's radius, so the sausages rest on the iron. The baked turn lays
  // them along x, and yaws near 90 then point them roughly along z, side by side.
  add("Sausages",
      {{"Sausage",
        [] { return Turned(Meshes::Capsule(0.22f, 1.6f, 10, 4), Vector3(0, 0, 90)); },
        Look(Color(0.93f, 0.50f, 0.52f), Color(0.42f, 0.23f, 0.11f)),
        {{-0.9f, 80, 0}, {-0.3f, 95, 0.1f}, {0.3f, 85, -0.1f}, {0.9f, 100, 0}},
        0.22f}},
      Color(0.4f, 0.7f, 0.4f));
  add("ChickenSkewers",
      {{"Skewer",
        [] {
          Mesh chunk = Meshes::RoundedBox(Vector3(0.45f, 0.4f, 0.45f), 0.08f, 1);
          std::vector<engine::MeshOps::Part> parts;
          // Centres at -0.75, -0.25, 0.25 and 0.75 leave gaps of 0.05 between chunks 0.45 long.
          // All four parts point at the one chunk, which must outlive the merge.
          for (int i = 0; i < 4; ++i)
            parts.push_back({&chunk, glm::translate(engine::Matrix4x4(1.0f),
                                                    Vector3(-0.75f + i * 0.5f, 0, 0))});
          return engine::MeshOps::Merge(parts);
        },
        Look(Color(0.96f, 0.82f, 0.76f), Color(0.62f, 0.39f, 0.16f)),
        {{0, 0, -0.8f}, {0, 0, 0}, {0, 0, 0.8f}},
        0.2f}},
      Color(0.9f, 0.6f, 0.2f));
  // Corn comes first, so the chest key goes to Corn1. The pepper's sphere of radius 0.45 is
  // flattened by 0.6, which gives its height of 0.27.
  add("CornAndPeppers",
      {{"Corn",
        [] { return Turned(Meshes::Capsule(0.3f, 1.7f, 10, 4), Vector3(0, 0, 90)); },
        Look(Color(0.98f, 0.88f, 0.32f), Color(0.66f, 0.43f, 0.12f)),
        {{-0.6f, 70, 0.6f}, {0.6f, 110, 0.6f}},
        0.3f},
       {"Pepper",
        [] { return Turned(Meshes::Sphere(0.45f, 10, 6), Vector3(0), Vector3(1, 0.6f, 1.3f)); },
        Look(Color(0.88f, 0.16f, 0.12f), Color(0.40f, 0.14f, 0.07f)),
        {{-0.7f, 0, -0.9f}, {0.7f, 30, -0.9f}},
        0.27f}},
      Color(0.7f, 0.3f, 0.6f));
  add("Salmon",
      {{"Salmon",
        [] {
          const Vector2 outline[] = {{-0.8f, -0.35f}, {0.5f, -0.45f}, {0.9f, -0.1f},
                                     {0.85f, 0.2f},   {0.4f, 0.45f},  {-0.8f, 0.3f}};
          // The outline is drawn in x and y with its thickness along z; this turn lays the fillet
          // flat, so the 0.3 becomes its height.
          return Turned(Meshes::Extrusion(outline, 0.3f), Vector3(90, 0, 0));
        },
        Look(Color(0.98f, 0.50f, 0.40f), Color(0.60f, 0.37f, 0.20f)),
        {{-0.1f, 10, 0.7f}, {0.1f, -10, -0.7f}}}},
      Color(0.3f, 0.6f, 0.7f));
  // The centres are about 1.5 apart and the patties 1.2 across, so they don't touch on the
  // griddle. Being round, they need no yaw.
  add("BurgerPatties",
      {{"Patty",
        [] { return Meshes::Cylinder(0.6f, 0.28f, 12, true); },
        Look(Color(0.85f, 0.36f, 0.42f), Color(0.36f, 0.21f, 0.11f)),
        {{-0.75f, 0, 0.55f}, {0.75f, 0, 0.55f}, {0, 0, -0.8f}}}},
      Color(0.8f, 0.7f, 0.3f));
}

}  // namespace ember::content
