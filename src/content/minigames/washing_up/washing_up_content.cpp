/*
 * Registers the washing-up process, its levels and the nozzles as templates. The process template
 * holds what stays the same between levels: managers, camera, wall, sound, hose and interface.
 * Each level template holds only its dishes and the check on them. The two are built separately
 * and share no pointers, so they fit together through the common origin O and the level names
 * alone. Moving the rack, the wall collider or the hose therefore means checking the level layouts
 * as well.
 */
#include "content/minigames/washing_up/washing_up_content.h"

#include "content/minigames/washing_up/washing_up_debug_scene.h"

#include "content/catalogue/catalogue.h"
#include "content/minigames/common/dirt_textures.h"
#include "content/minigames/common/mini_game_ui_builder.h"
#include "content/minigames/common/scene_parts.h"
#include "content/minigames/washing_up/dish_models.h"
#include "content/minigames/washing_up/nozzle_models.h"
#include "content/models/model_kit.h"
#include "flow/process_manager.h"
#include "minigames/common/mini_game_camera.h"
#include "minigames/washing_up/check_well.h"
#include "minigames/washing_up/hose.h"
#include "minigames/washing_up/rope.h"
#include "minigames/washing_up/washing_up_scene.h"
#include "minigames/washing_up/washing_up_sound_manager.h"
#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/fx/line_renderer.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/physics/primitive_colliders.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/light.h"

namespace ember::content {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

const Vector3 O = kWashingUpOrigin;
const Vector3 kCamera = O + Vector3(0, 2.0f, -6.5f);
// The hose rests 2.9 in front of the camera and a little to the right of the centre.
const Vector3 kHoseRest = O + Vector3(0.55f, 1.2f, -3.6f);

// Cream wall tiles with grout lines, a wooden counter, a steel sink and a tap.
void BuildKitchenWall(GameObject* root) {
  GameObject* room = At(root, "SinkWall", O);
  auto tiles = std::make_shared<engine::Texture2D>();
  tiles->name = "WallTiles";
  tiles->filterPoint = true;
  tiles->image.Resize(32, 32, Color::Bytes(244, 232, 206));
  // Only the first row and the first column are grout. When the texture repeats, the neighbouring
  // tile supplies the line on the other two sides.
  for (int i = 0; i < 32; ++i) {
    tiles->image.SetPixel(i, 0, Color::Bytes(205, 185, 160));
    tiles->image.SetPixel(0, i, Color::Bytes(205, 185, 160));
  }
  auto wall = Mat("Tiles", Color::White());
  wall->SetTexture("_MainTex", tiles);
  // The first two numbers are the tiling and the last two the offset: eight repeats over a wall 10
  // wide make tiles of 1.25.
  wall->SetColor("_MainTex_ST", Color(8, 8, 0, 0));
  AddPart(room, "Wall", engine::Meshes::Quad(10, 10), wall, Vector3(0, 2, 1.2f));
  AddPart(room, "Counter", engine::Meshes::Box(Vector3(9, 0.5f, 4), Flat()),
          Mat("Counter", palette::Wood), Vector3(0, -1.6f, -0.6f));
  AddPart(room, "CounterEdge", engine::Meshes::Box(Vector3(9, 0.12f, 0.2f), Flat()),
          Mat("CounterEdge", palette::WoodDark), Vector3(0, -1.3f, -2.55f));
  AddPart(room, "Sink", engine::Meshes::Box(Vector3(3.6f, 0.08f, 2.2f), Flat()),
          Mat("Sink", palette::Steel), Vector3(0, -1.32f, -0.2f));
  // The dish rack: two rails the dishes lean on.
  for (float y : {-1.1f, 3.55f})
    AddPart(room, "RackRail", engine::Meshes::Cylinder(0.05f, 3.8f, 8, true, Flat()),
            Mat("Rack", Color::Bytes(120, 170, 200)), Vector3(0, y, 0.75f), Vector3(0, 0, 90));
  // The posts are 4.7 long around y = 1.2, from -1.15 to 3.55, so they meet both rails.
  for (float x : {-1.85f, 1.85f})
    AddPart(room, "RackPost", engine::Meshes::Cylinder(0.05f, 4.7f, 8, true, Flat()),
            Mat("Rack", Color::Bytes(120, 170, 200)), Vector3(x, 1.2f, 0.75f));
  AddPart(room, "Tap", engine::Meshes::Cylinder(0.08f, 0.6f, 10, true, Flat()),
          Mat("Tap", palette::Steel), Vector3(-1.3f, -1.0f, 0.9f));
  AddPart(room, "TapSpout", engine::Meshes::Cylinder(0.06f, 0.5f, 10, true, Flat()),
          Mat("Tap", palette::Steel), Vector3(-1.3f, -0.75f, 0.7f), Vector3(90, 0, 0));
  // A catch-all behind the dishes, so a missed spray splashes on the wall.
  GameObject* back = At(room, "SprayStop", Vector3(0, 2, 1.1f));
  // The box spans z = 1.05 to 1.15, just in front of the wall at 1.2 and behind the dishes, which
  // stand at 0.3, so the dishes are hit first.
  back->AddComponent<engine::BoxCollider>()->SetSize(Vector3(10, 10, 0.1f));
}

void BuildHose(GameObject* root) {
  // The order in which children are created here sets their index, and the nozzle has to stay at
  // 1. Add new children after the existing ones.
  GameObject* hose = At(root, "Hose", kHoseRest);
  hose->transform().SetLocalScale(Vector3(1.15f));
  // The scale of 1.15 also stretches offsets: 4 becomes 4.6, which puts the splash at z = 1.0,
  // just short of the wall collider. The half turn makes the drops fly back towards the camera.
  GameObject* splash = At(hose, "Splash", Vector3(0, 0, 4), Vector3(0, 180, 0));
  ParticleLook drops;
  drops.rate = 60;
  drops.lifetime = 0.35f;
  drops.speedMin = 1.5f;
  drops.speedMax = 3;
  drops.sizeMin = 0.04f;
  drops.sizeMax = 0.08f;
  drops.coneAngle = 60;
  drops.colorA = Color::Bytes(220, 240, 255, 230);
  drops.gravity = 1.2f;
  // Silent until started by code, like the foam and the nozzle's own spray.
  drops.playOnAwake = false;
  AddParticles(splash, drops);
  // Child 1: the template's own nozzle (the first of the catalogue), replaced
  // by the selected one.
  GameObject* nozzle = At(hose, "Nozzle", Vector3(0));
  // Needs at least one nozzle in the catalogue, since front() on an empty list is undefined.
  BuildNozzleModel(*nozzle, Nozzles().front());
  At(hose, "Grip", Vector3(0));
  GameObject* bubbles = At(hose, "Bubbles", Vector3(0, 0, 4), Vector3(0, 180, 0));
  ParticleLook foam;
  // Slower and longer lived than the drops: 35 a second for 0.9 seconds keeps about 32 bubbles in
  // view, against 21 drops.
  foam.rate = 35;
  foam.lifetime = 0.9f;
  foam.speedMin = 0.2f;
  foam.speedMax = 0.6f;
  foam.sizeMin = 0.08f;
  foam.sizeMax = 0.2f;
  foam.coneAngle = 70;
  foam.colorA = Color::Bytes(255, 255, 255, 235);
  foam.colorB = Color::Bytes(215, 240, 255, 220);
  foam.playOnAwake = false;
  foam.shrink = true;
  AddParticles(bubbles, foam);
  // Five rays: the centre one and four around it, fanning out a little.
  GameObject* rays = At(hose, "RaycastPoints", Vector3(0));
  At(rays, "Centre", Vector3(0, 0, 0.3f));
  const Vector3 sides[] = {{0.12f, 0, 0}, {-0.12f, 0, 0}, {0, 0.12f, 0}, {0, -0.12f, 0}};
  // Each side ray leans 3 degrees away from the centre (0.12 * 25). The one at x = 0.12 yaws to
  // the right, and the one at y = 0.12 gets a pitch of -3, which is upwards.
  for (const Vector3& s : sides)
    At(rays, "Side", s + Vector3(0, 0, 0.3f), Vector3(-s.y * 25, s.x * 25, 0));
  auto* h = hose->AddComponent<Hose>();
  // No brush size is set here, because each dish carries its own in BrushSize.
  h->brush.color = Color(1, 1, 1, 1);
  h->brush.hardness = 0.55f;
  // Overlapping rays and repeated passes keep the strongest value instead of adding up or wiping
  // out earlier paint.
  h->brush.blend = engine::PaintBlend::Max;

  // The pipe hangs from the nozzle down to the tap below the screen.
  GameObject* end = At(root, "PipeEnd", O + Vector3(1.4f, -1.6f, -4.6f));
  end->AddComponent<RopeAnchor>();
  GameObject* pipe = At(root, "HosePipe", Vector3(0));
  auto* line = pipe->AddComponent<engine::LineRenderer>();
  line->material = Mat("HosePipe", Color::White(), engine::ShaderKind::Unlit);
  auto* rope = pipe->AddComponent<Rope>();
  // Only the fixed end is tied here. The other anchor is part of the nozzle model, which changes
  // with the selected nozzle.
  rope->anchor2 = end;
  rope->ropeSize = 0.05f;
  rope->gravity = -1.5f;
  rope->line = line;
}

void BuildWashingUp(GameObject& root) {
  root.AddComponent<WashingUpManager>();
  // Must match the last part of a template name registered in RegisterWashingUp.
  root.AddComponent<WashingUpScene>()->DefaultLevelName = "Level1";

  AddMiniGameCamera(&root, "WashingUpCamera", kCamera, Vector3(4, 0, 0), 50);
  AddFillLight(&root, "SinkLight", O + Vector3(0, 3.5f, -3), 0.6f);

  BuildKitchenWall(&root);
  AddCleanSparkle(&root, O + Vector3(0, 1.3f, -0.6f), Vector3(180, 0, 0), 1.0f);

  GameObject* sound = At(&root, "WashingUpSoundManager", Vector3(0));
  auto* source = sound->AddComponent<engine::AudioSource>();
  source->playOnAwake = false;
  auto* water = sound->AddComponent<WashingUpSoundManager>();
  water->source = source;
  // The field is called Sizzle, but the clip it gets here is the sound of water.
  water->Sizzle = engine::AudioClips::Get("WashingUp_Water");

  BuildHose(&root);

  MiniGameUIOptions ui;
  ui.hint = "HOLD & DRAG TO WASH";
  ui.caption1 = "Sparkling!";
  ui.caption2 = "Clean!";
  ui.guideAnchor = {0.5f, 0.45f};
  BuildMiniGameUI(&root, ui);
}

// The dishes of each level, leaning in the rack.
struct DishPlace {
  // Positions are relative to the level's root, and the tilt is in degrees.
  DishKind kind;
  float x, y, tilt;
};
// Built once on first use; entry 0 is Level1. All dishes of a level share one depth, so they need
// room between them: the two plates of Level1 are 1.5 wide at y = 2.3 and 0.4, which leaves a gap
// of 0.4.
const std::vector<std::vector<DishPlace>>& LevelLayouts() {
  static const std::vector<std::vector<DishPlace>> layouts = {
      {{DishKind::Plate, 0, 2.3f, 0}, {DishKind::Plate, 0, 0.4f, 0}},
      {{DishKind::Plate, -0.6f, 2.4f, 0},
       {DishKind::Saucer, 0.9f, 2.6f, 0},
       {DishKind::Bowl, 0.1f, 0.5f, 0}},
      {{DishKind::Pan, 0, 2.5f, 12}, {DishKind::Plate, 0, 0.1f, 0}},
      {{DishKind::Plate, -0.8f, 2.5f, 0},
       {DishKind::Plate, 0.8f, 1.9f, 0},
       {DishKind::Plate, -0.4f, 0.2f, 0}},
      {{DishKind::Board, 0, 2.7f, -6},
       {DishKind::Bowl, -0.8f, 0.6f, 0},
       {DishKind::Saucer, 0.9f, 0.4f, 0}},
      {{DishKind::Pan, -0.5f, 2.6f, 10},
       {DishKind::Bowl, 0.9f, 1.3f, 0},
       {DishKind::Saucer, -0.7f, 0.1f, 0},
       {DishKind::Saucer, 0.75f, -0.2f, 0}},
  };
  return layouts;
}

void BuildLevel(GameObject& root, int index) {
  // Puts the dishes 0.45 in front of the rack, whose rails are at z = 0.75.
  root.transform().SetLocalPosition(O + Vector3(0, 0, 0.3f));
  // The index is not checked, so it must stay within the six layouts above.
  const auto& dishes = LevelLayouts()[index];
  // Gives every level its own run of seeds, and with it other dirt and object names: index 1 uses
  // 11, 12 and 13. The runs stay apart as long as a level has at most ten dishes.
  int seed = index * 10;
  for (const DishPlace& d : dishes) AddDish(&root, d.kind, Vector3(d.x, d.y, 0), d.tilt, ++seed);
  root.AddComponent<CheckWell>();
}

}  // namespace

void RegisterWashingUp() {
  RegisterNozzles();
  // Names count from 1 while the index counts from 0. kWashingUpLevels must not exceed the number
  // of layouts.
  for (int i = 0; i < kWashingUpLevels; ++i)
    engine::Resources::RegisterTemplate("WashingUp_Levels/Level" + std::to_string(i + 1),
                                        [i](GameObject& root) { BuildLevel(root, i); });
  engine::Resources::RegisterTemplate(std::string(ProcessManager::kWashingUpPath), BuildWashingUp);
  RegisterWashingUpDebugScene();
}

}  // namespace ember::content
