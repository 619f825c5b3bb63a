/*
 * Builds the table-cleaning scene under one root: table, dirty cloth, rag, camera, light and
 * on-screen display. The builder adds TableClean first, makes the objects it works on and then
 * hands them over field by field, so they must all exist before the wiring at the end. The cloth
 * is a single mesh with two material slots, dirt on the top and the pattern on the edges. The
 * share of the paint texture that its UVs cover is measured while the mesh is still at hand and
 * stored beside the paint canvas.
 */
#include "content/minigames/table_cleaning/table_cleaning_content.h"

#include "content/minigames/common/dirt_textures.h"
#include "content/minigames/common/scene_parts.h"
#include "content/minigames/table_cleaning/cloth_patterns.h"
#include "content/models/model_kit.h"
#include "content/sprites/sprite_names.h"
#include "content/sprites/ui_sprites.h"
#include "content/ui/ui_build.h"
#include "content/ui/ui_kit.h"
#include "flow/process_manager.h"
#include "grill/lemniscate_of_bernoulli.h"
#include "minigames/common/mini_game_camera.h"
#include "minigames/common/paint_measure.h"
#include "minigames/table_cleaning/check_well_cleaning.h"
#include "minigames/table_cleaning/table_cleaing_ui.h"
#include "minigames/table_cleaning/table_clean.h"
#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/paint/paint_canvas.h"
#include "platform/engine/paint/uv_islands.h"
#include "platform/engine/physics/mesh_collider.h"
#include "platform/engine/physics/primitive_colliders.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/light.h"
#include "platform/engine/render/mesh_ops.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/ui_layout.h"

namespace ember::content {

using engine::Color;
using engine::GameObject;
using engine::Mesh;
using engine::Vector2;
using engine::Vector3;
namespace Layout = engine::ui::Layout;
namespace kit = ui_kit;

namespace {

const Vector3 O = kTableCleaningOrigin;
// Sizes both the coverage mask and the paint canvas. The two must agree, or the measured share
// would not describe the texture that is painted.
constexpr int kClothTexture = 128;
// The planks reach 0.015 above O (-0.2 + 0.205 + 0.01), so 0.03 keeps the cloth clear of them.
constexpr float kClothTop = 0.03f;

// Turns a part about its own centre first and then moves it; the other order would swing it around
// the origin.
engine::Matrix4x4 Place(Vector3 at, Vector3 euler) {
  return glm::translate(engine::Matrix4x4(1.0f), at) * glm::mat4_cast(engine::Euler(euler));
}

// The cloth: its top (slot 0, the dirt layer that is wiped) and the edges
// hanging over the table (slot 1, the pattern).
Mesh ClothMesh() {
  Mesh top = engine::Meshes::Plane(kClothSize, kClothSize, 4);
  engine::MeshOps::SetSlot(top, 0);
  Mesh edge = engine::Meshes::Quad(kClothSize, 0.35f);
  engine::MeshOps::SetSlot(edge, 1);
  const float h = kClothSize / 2;
  // One quad serves all four sides. It is 0.35 high and centred at -0.17, so it runs from 0.005
  // above the top to 0.345 below it and leaves no gap at the seam. The parts point at top and
  // edge, so both must live until Merge returns.
  std::vector<engine::MeshOps::Part> parts = {
      {&top, engine::Matrix4x4(1.0f), 0},
      {&edge, Place(Vector3(0, -0.17f, -h), Vector3(0, 0, 0)), 1},
      {&edge, Place(Vector3(0, -0.17f, h), Vector3(0, 180, 0)), 1},
      {&edge, Place(Vector3(-h, -0.17f, 0), Vector3(0, 90, 0)), 1},
      {&edge, Place(Vector3(h, -0.17f, 0), Vector3(0, -90, 0)), 1},
  };
  return engine::MeshOps::Merge(parts);
}

// Counts the texels touched by the UVs and returns a share from 0 to 1, not a percentage: 8192 of
// the 16384 texels would give 0.5.
float Coverage(const Mesh& mesh) {
  engine::UvIslandMask mask;
  mask.Build(mesh, kClothTexture, kClothTexture, 0);
  int covered = 0;
  for (int y = 0; y < kClothTexture; ++y)
    for (int x = 0; x < kClothTexture; ++x) covered += mask.At(x, y) != 0 ? 1 : 0;
  return static_cast<float>(covered) / (kClothTexture * kClothTexture);
}

void BuildTable(GameObject* root) {
  GameObject* table =
      AddPart(root, "CleaningTable", engine::Meshes::Box(Vector3(7, 0.4f, 12), Flat()),
              Mat("Table", palette::WoodDark), O + Vector3(0, -0.2f, 0));
  constexpr int kPlanks = 6;
  for (int i = 0; i < kPlanks; ++i) {
    // Six planks split the 7 wide table into strips of about 1.167, with centres from -2.917 to
    // 2.917. They are children of the table, so their positions leave out O.
    float width = 7.0f / kPlanks;
    Color wood = i % 2 ? palette::Wood : Color(0.66f, 0.46f, 0.29f);
    // Each plank is 0.06 narrower than its strip, which lets the dark table show through as a
    // groove.
    AddPart(table, "Plank", engine::Meshes::Box(Vector3(width - 0.06f, 0.02f, 11.9f), Flat()),
            Mat("Plank", wood), Vector3(-3.5f + width * (i + 0.5f), 0.205f, 0));
  }
  // A salt shaker and a napkin holder at the far edge, as on the restaurant table.
  AddPart(root, "Shaker", engine::Meshes::Cylinder(0.22f, 0.8f, 8, true, Flat()),
          Mat("Shaker", palette::Plate), O + Vector3(-2.6f, 0.4f, 3.1f));
  AddPart(root, "Napkins", engine::Meshes::RoundedBox(Vector3(0.9f, 0.6f, 0.35f), 0.06f, 2, Flat()),
          Mat("Napkins", Color::Bytes(235, 225, 210)), O + Vector3(2.4f, 0.3f, 3.1f));
}

GameObject* BuildCloth(GameObject* root) {
  Mesh mesh = ClothMesh();
  // Must come before the mesh is moved into AddPart below, since nothing can be read from it
  // afterwards.
  float coverage = Coverage(mesh);
  auto dirt = DirtFadeMaterial("ClothDirt", Color::White(), DirtTexture(301));
  auto pattern = Mat("ClothPattern", Color::White());
  pattern->SetTexture("_MainTex", ClothPatterns()[0]);
  // The materials follow the slots set in ClothMesh: dirt for slot 0, pattern for slot 1. Swapping
  // them would put the pattern on the wiped layer.
  GameObject* cloth = AddPart(root, "TableCloth", std::move(mesh), {dirt, pattern},
                              O + Vector3(0, kClothTop, 0), Vector3(0, 4, 0));
  cloth->SetTag("TableCloth");
  cloth->AddComponent<engine::MeshCollider>();
  cloth->AddComponent<engine::PaintCanvas>()->textureSize = kClothTexture;
  cloth->AddComponent<TextureCache>()->percentPaintCanFill = coverage;
  return cloth;
}

// The returned object is only a holder at table height. The model sits 0.12 above it with its own
// turn, so moving the holder keeps the rag above the cloth and at the same angle.
GameObject* BuildRag(GameObject* root) {
  GameObject* rag = At(root, "Rag", O + Vector3(1.4f, 0, -1.8f));
  GameObject* model = At(rag, "RagModel", Vector3(0, 0.12f, 0), Vector3(0, -12, 0));
  // A folded cloth: a blue square with a paler fold on top.
  AddPart(model, "Cloth", engine::Meshes::RoundedBox(Vector3(0.95f, 0.1f, 0.8f), 0.05f, 2, Flat()),
          Mat("RagCloth", Color::Bytes(80, 160, 220)), Vector3(0));
  AddPart(model, "Fold", engine::Meshes::RoundedBox(Vector3(0.95f, 0.08f, 0.4f), 0.04f, 2, Flat()),
          Mat("RagFold", Color::Bytes(140, 200, 240)), Vector3(0, 0.08f, -0.18f),
          Vector3(-8, 0, 0));
  return rag;
}

void BuildDisplay(GameObject* root) {
  RegisterUISprites();
  GameObject* canvas = UiCanvas(root, "TableCleaningCanvas", 30);
  auto* ui = canvas->AddComponent<TableCleaingUI>();
  // The bar.
  auto* frame = kit::Picture(canvas, "PRBarTableCleaningGroup", sprites::kBarFrame, {0.5f, 1},
                             {0, -250}, {664, 80});
  // The display lies over the scene, so its pictures do not catch presses meant for the cloth.
  frame->raycastTarget = false;
  auto* bar = kit::Picture(frame->gameObject(), "PRBar", sprites::kBarFillOrange, {0.5f, 0.5f},
                           {0, 0}, {640, 56});
  // Fills from the left and starts empty. At 640 by 56 inside a 664 by 80 frame, it leaves a
  // border of 12 on each side.
  bar->type = engine::ui::Image::Type::Filled;
  bar->fillMethod = engine::ui::Image::FillMethod::Horizontal;
  bar->fillOrigin = engine::ui::Image::OriginLeft;
  bar->SetFillAmount(0);
  bar->raycastTarget = false;
  ui->PRBarTableCleaningGroup = frame->gameObject();
  // The hint: a finger circling over the cloth and the words.
  GameObject* hint = Layout::CreateUIObject("TableCleaningGroup", canvas);
  // The children are anchored by fractions of this group, so it has to span the whole canvas for
  // 0.62 and 0.36 to mean places on the screen.
  Layout::Stretch(Layout::Require(hint));
  auto* finger =
      kit::Picture(hint, "GuideFinger", sprites::kFinger, {0.62f, 0.36f}, {0, 0}, {110, 140});
  finger->raycastTarget = false;
  auto* motion = finger->gameObject()->AddComponent<LemniscateOfBernoulli>();
  motion->lineScaleX = 200;
  motion->lineScaleY = 120;
  // No depth, so the finger's path stays flat on the canvas.
  motion->lineScaleZ = 0;
  kit::Label(hint, "Text", "PRESS THE CLOTH & WIPE", 66, {0.5f, 0.2f}, {0, 0}, {980, 120});
  ui->TableCleaningGroup = hint;
}

void BuildTableCleaning(GameObject& root) {
  auto* clean = root.AddComponent<TableClean>();
  // A pitch of 90 degrees looks straight down at the table.
  engine::Camera* cam = AddMiniGameCamera(&root, "TableCleaningCamera", O + Vector3(0, 8.2f, -0.4f),
                                          Vector3(90, 0, 0), 60);
  AddFillLight(&root, "TableLight", O + Vector3(0, 4, -1), 0.5f);

  BuildTable(&root);
  GameObject* cloth = BuildCloth(&root);
  // The rag slides on this, just under the cloth's top, so a press lands on the cloth first.
  GameObject* plane = At(&root, "MovePlane", O + Vector3(0, kClothTop - 0.02f, 0));
  // At 14 by 18 the plane reaches well past the 7 by 12 table, so a drag that leaves the table
  // still has a surface beneath it.
  plane->AddComponent<engine::BoxCollider>()->SetSize(Vector3(14, 0.001f, 18));
  GameObject* rag = BuildRag(&root);
  AddCleanSparkle(&root, O + Vector3(0, 0.6f, 0), Vector3(-90, 0, 0), 1.3f);
  BuildDisplay(&root);

  clean->cam = cam;
  clean->MovePlaneTransform = plane;
  // Despite the field's name this is the rag's holder; the cloth itself is passed as a renderer on
  // the next line.
  clean->TableClothTransform = rag;
  clean->ClothMeshRender = cloth->GetComponent<engine::MeshRenderer>();
  clean->ClothesTexture = ClothPatterns();
  // Dark, greyish grime: the cloths are red and white, where sauce-red dirt hides.
  DirtLook grime;
  grime.smear = Color::Bytes(85, 55, 35);
  grime.grease = Color::Bytes(120, 105, 55);
  grime.crumb = Color::Bytes(45, 32, 24);
  grime.film = 0.45f;
  // Drawn at 128, the same resolution as kClothTexture. The first seed is also the one BuildCloth
  // starts with, though there in the default look.
  for (int seed : {301, 302, 303}) clean->DirtiesTexture.push_back(DirtTexture(seed, grime, 128));
  clean->brush = engine::Brush(0.2f);
  clean->brush.hardness = 0.6f;
  // Max keeps the stronger value where strokes overlap: a texel at 0.6 brushed again with 0.3
  // stays at 0.6, so a soft brush edge cannot undo earlier wiping.
  clean->brush.blend = engine::PaintBlend::Max;

  GameObject* measure = At(&root, "CheckWellCleaning", Vector3(0));
  // Takes the canvas from the cloth, so BuildCloth must have added it by now.
  measure->AddComponent<CheckWellCleaning>()->paintCanvas =
      cloth->GetComponent<engine::PaintCanvas>();
}

}  // namespace

void RegisterTableCleaning() {
  // Hands over the builder function, not a finished scene.
  engine::Resources::RegisterTemplate(std::string(ProcessManager::kTableCleaningPath),
                                      BuildTableCleaning);
}

}  // namespace ember::content
