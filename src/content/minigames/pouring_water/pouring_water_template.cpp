/*
 * Builds the water-pouring process under one root: a room, a glass, a pitcher hung from its spout,
 * and the display over them. The GlassOfWater component sits on the pitcher's body and is the
 * meeting point: it is given the spout, camera, stream, glass and display panels. That fixes the
 * order, since the glass must exist before it is looked up by name and the pitcher before the
 * canvas fills in the component's fields. Glass and pitcher each carry a WaterMat tied to the
 * renderer of their own water mesh, with fill levels from 0 to 1.
 */
#include "content/minigames/pouring_water/pouring_water_template.h"

#include "content/models/model_kit.h"
#include "content/sprites/sprite_names.h"
#include "content/ui/ui_build.h"
#include "content/ui/ui_kit.h"
#include "flow/process_manager.h"
#include "grill/lemniscate_of_bernoulli.h"
#include "minigames/common/exclusive_camera.h"
#include "minigames/pouring_water/glass_of_water.h"
#include "minigames/pouring_water/water_mat.h"
#include "platform/engine/fx/particle_system.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/light.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/ui/ui.h"

namespace ember::content {

using engine::Color;
using engine::GameObject;
using engine::Mesh;
using engine::Vector2;
using engine::Vector3;
namespace Meshes = engine::Meshes;
namespace kit = ui_kit;

namespace {

// The upper face of the table. The glass and the pivot take their places from GlassOfWater's
// position lists instead, so moving the table alone would leave them where they are.
constexpr float kTableTop = 1.783f;
// Outer radius at the rim; the foot is narrower, at 0.85 of it.
constexpr float kGlassRadius = 0.32f;
constexpr float kGlassHeight = 0.66f;
// Radius at the belly, the widest point; the foot and neck are narrower.
constexpr float kPitcherRadius = 0.3f;
constexpr float kPitcherHeight = 0.8f;
// The spout's lip is the pivot: the pitcher tilts about it, so the stream
// leaves from the same point whatever the tilt.
constexpr Vector3 kSpoutFromBase{-kPitcherRadius - 0.06f, kPitcherHeight, 0};

const Color kWater = Color::Bytes(120, 205, 255);
const Color kWaterTop = Color::Bytes(200, 238, 255);
const Color kGlassTint = Color(0.9f, 0.97f, 1.0f, 0.16f);
const Color kWall = Color::Bytes(238, 214, 180);
const Color kWallTrim = Color::Bytes(196, 120, 86);

// Glass and pitcher each get a water material of their own, so that one level can change without
// the other. It starts full; the glass's WaterMat is the one marked to start at its minimum.
engine::MaterialPtr WaterMaterial(const std::string& name) {
  auto mat = Mat(name, kWater, engine::ShaderKind::Liquid);
  mat->SetColor("_SurfaceColor", kWaterTop);
  mat->SetFloat("_FillAmount", 1);
  return mat;
}

// Spins a profile of (radius, height) points around the upright axis. The profiles here begin and
// end at radius 0, which closes them on the axis, so they need no start cap. For a vessel the line
// climbs the outside, crosses the rim and comes down the inside, giving the wall its thickness.
Mesh Lathe(std::initializer_list<Vector2> profile, bool capStart, int segments = 18) {
  std::vector<Vector2> points(profile);
  engine::LatheOptions o;
  o.segments = segments;
  o.capStart = capStart;
  o.mesh = Flat();
  return Meshes::Lathe(points, o);
}

void BuildRoom(GameObject* root) {
  // The wall behind the table with a tiled band and a shelf, the table in front.
  AddPart(root, "Wall", Meshes::Box(Vector3(14, 10, 0.2f), Flat()), Mat("Wall", kWall),
          Vector3(-5.5f, 4, 33.2f));
  AddPart(root, "WallBand", Meshes::Box(Vector3(14, 1.1f, 0.22f), Flat()),
          Mat("WallBand", kWallTrim), Vector3(-5.5f, 2.4f, 33.1f));
  // The lines stand 0.03 in front of the band, whose own face is 0.11 in front of the wall, so no
  // two faces coincide.
  for (int i = 0; i < 14; ++i)
    AddPart(root, "Tile" + std::to_string(i), Meshes::Box(Vector3(0.04f, 1.1f, 0.24f), Flat()),
            Mat("TileLine", Color::Bytes(170, 98, 70)), Vector3(-12.0f + i, 2.4f, 33.08f));
  AddPart(root, "Shelf", Meshes::Box(Vector3(3.2f, 0.12f, 0.5f), Flat()),
          Mat("Shelf", palette::Wood), Vector3(-5.4f, 5.9f, 32.9f));
  const Color jars[] = {Color::Bytes(224, 72, 56), Color::Bytes(240, 200, 60),
                        Color::Bytes(96, 186, 110)};
  // Each jar is 0.1 taller than the last and its centre 0.05 higher, which keeps all the bottoms
  // at 5.95, just inside the shelf's top at 5.96.
  for (int i = 0; i < 3; ++i)
    AddPart(root, "Jar" + std::to_string(i),
            Meshes::Cylinder(0.22f, 0.5f + 0.1f * i, 10, true, Flat()), Mat("Jar", jars[i]),
            Vector3(-6.4f + i * 0.9f, 6.2f + 0.05f * i, 32.9f));
  AddPart(root, "TableTop", Meshes::Box(Vector3(9, 0.24f, 3.2f), Flat()),
          Mat("TableTop", palette::Wood), Vector3(-5.5f, kTableTop - 0.12f, 31.8f));
  AddPart(root, "TableFront", Meshes::Box(Vector3(9, 2.0f, 0.2f), Flat()),
          Mat("TableFront", palette::WoodDark), Vector3(-5.5f, kTableTop - 1.2f, 30.3f));
  // Slightly longer than the table and 0.015 above it, so its faces do not flicker against the
  // wood.
  AddPart(root, "Runner", Meshes::Box(Vector3(9.02f, 0.02f, 0.9f), Flat()),
          Mat("Runner", palette::Cloth), Vector3(-5.5f, kTableTop + 0.005f, 31.4f));
}

// The glass: a clear shell, the water inside it, and a thin line at the level
// that wins.
GameObject* BuildGlass(GameObject* root) {
  // The origin is the middle of the glass's foot, so heights below are measured from the surface
  // it stands on. BuildPouringWater looks the object up by this name.
  GameObject* glass = GameObject::Create("Glass", root);
  glass->SetTag("Glass");
  glass->transform().SetLocalPosition(GlassOfWater::kGlassPositions[0]);
  float r = kGlassRadius, h = kGlassHeight;
  auto shell = Mat("GlassShell", kGlassTint, engine::ShaderKind::Transparent);
  AddPart(
      glass, "Shell",
      Lathe({{0, 0}, {r * 0.85f, 0}, {r, h}, {r * 0.93f, h}, {r * 0.8f, 0.06f}, {0, 0.06f}}, false),
      shell);
  // The water follows the inside of the shell, starting on the glass floor at 0.06 and ending 0.03
  // below the rim. Its top radius of 0.92 r stays just within the inner wall, so the water does
  // not poke through.
  GameObject* water =
      AddPart(glass, "Water",
              Lathe({{0, 0.06f}, {r * 0.8f, 0.06f}, {r * 0.92f, h - 0.03f}, {0, h - 0.03f}}, false),
              WaterMaterial("GlassWater"));
  // Turns the winning fill into a height on the water mesh, which starts at 0.06 and is h - 0.09 =
  // 0.57 tall. A fill of 0.5, for example, would lie at 0.345. If the water's profile changes,
  // this line must change with it.
  float mark = 0.06f + (h - 0.09f) * GlassOfWater::kWinningFill;
  AddPart(glass, "FullMark", Meshes::Torus(r * 0.97f, 0.012f, 20, 4, Flat()),
          Mat("FullMark", Color(1, 1, 1, 0.8f), engine::ShaderKind::UnlitTransparent),
          Vector3(0, mark, 0));
  // Raised by half its height because the glass's origin is at its foot; the box is as wide as the
  // rim.
  auto* box = glass->AddComponent<engine::BoxCollider>();
  box->SetCenter(Vector3(0, h / 2, 0));
  box->SetSize(Vector3(r * 2, h, r * 2));
  auto* level = glass->AddComponent<WaterMat>();
  level->meshRenderer = water->GetComponent<engine::MeshRenderer>();
  level->startAtMin = true;
  // The water mesh's own height runs from the floor of the glass to its rim.
  level->MinFillAmount = 0;
  level->maxFillAmount = 1;
  return glass;
}

// The pivot, the pitcher on it and the stream below the spout.
GameObject* BuildPitcher(GameObject* root, engine::Ref<engine::ParticleSystem>& stream) {
  GameObject* pivot = GameObject::Create("PitcherPivot", root);
  pivot->transform().SetLocalPosition(GlassOfWater::kPivotPositions[0]);
  // The pivot's resting turn. It is not zero, so whatever hangs from the pivot has to allow for
  // it, as the body and the stream do below.
  engine::Quaternion upright = engine::Euler(-90, 270, -90);
  pivot->transform().SetLocalRotation(upright);

  // The pitcher is modelled standing up; its local turn undoes the pivot's.
  engine::Quaternion undo = glm::inverse(upright);
  GameObject* body = GameObject::Create("Pitcher", pivot);
  body->transform().SetLocalRotation(undo);
  // Puts the spout's lip exactly on the pivot. Seen upright, the pitcher's base lies 0.36 to the
  // side of the pivot and 0.8 below it; the offset is turned by undo because local positions are
  // read in the pivot's turned axes.
  body->transform().SetLocalPosition(undo * -kSpoutFromBase);
  float r = kPitcherRadius, h = kPitcherHeight;
  auto glassy =
      Mat("PitcherGlass", Color(0.85f, 0.95f, 1.0f, 0.22f), engine::ShaderKind::Transparent);
  AddPart(body, "Jug",
          Lathe({{0, 0},
                 {r * 0.9f, 0},
                 {r, h * 0.55f},
                 {r * 0.82f, h},
                 {r * 0.74f, h},
                 {r * 0.9f, h * 0.55f},
                 {r * 0.8f, 0.05f},
                 {0, 0.05f}},
                false),
          glassy);
  // Ends at 0.85 of the pitcher's height and keeps inside the jug's inner wall all the way up, so
  // a full pitcher still shows a margin below the rim.
  GameObject* water = AddPart(body, "PitcherWater",
                              Lathe({{0, 0.05f},
                                     {r * 0.8f, 0.05f},
                                     {r * 0.88f, h * 0.55f},
                                     {r * 0.74f, h * 0.85f},
                                     {0, h * 0.85f}},
                                    false),
                              WaterMaterial("PitcherWater"));
  // Spout and handle in the pitcher's trim colour.
  auto trim = Mat("PitcherTrim", Color::Bytes(70, 150, 220));
  AddPart(body, "Spout", Meshes::Cone(0.09f, 0.16f, 8, false, Flat()), trim,
          kSpoutFromBase + Vector3(0.08f, -0.04f, 0), Vector3(0, 0, 70));
  // A torus lies flat by default, as the rim does, so the handle is turned upright. It sits on the
  // side opposite the spout.
  AddPart(body, "Handle", Meshes::Torus(0.17f, 0.05f, 14, 6, Flat()), trim,
          Vector3(r + 0.02f, h * 0.55f, 0), Vector3(90, 0, 0));
  AddPart(body, "Rim", Meshes::Torus(r * 0.8f, 0.03f, 16, 4, Flat()), trim, Vector3(0, h, 0));
  // A child of the body, so it tilts with the pitcher; being only 0.02 from the pivot, it hardly
  // moves.
  GameObject* spout = GameObject::Create("point", body);
  spout->transform().SetLocalPosition(kSpoutFromBase + Vector3(0, -0.02f, 0));

  auto* level = body->AddComponent<WaterMat>();
  level->meshRenderer = water->GetComponent<engine::MeshRenderer>();
  level->MinFillAmount = 0;
  level->maxFillAmount = 1;
  // The game component lives on the body, which is why this function returns the body and not the
  // pivot.
  auto* game = body->AddComponent<GlassOfWater>();
  game->point = spout;

  // The stream starts just below the spout and falls as drops of water.
  GameObject* streamObject = GameObject::Create("Stream", pivot);
  // Position and rotation are set in world space, after the pivot has been placed and turned. As
  // local values they would be bent by the pivot's resting turn, and the stream would not start
  // straight below the spout.
  streamObject->transform().SetPosition(pivot->transform().position() + Vector3(0, -0.04f, 0));
  streamObject->transform().SetRotation(engine::Euler(90, 0, 0));
  ParticleLook look;
  // With each drop living 0.8 s, about 128 are in the air while the stream runs.
  look.rate = 160;
  look.lifetime = 0.8f;
  look.speedMin = 1.6f;
  look.speedMax = 2.0f;
  look.sizeMin = 0.07f;
  look.sizeMax = 0.12f;
  look.colorA = kWater;
  look.colorB = kWaterTop;
  look.fadeTo = Color(1, 1, 1, 0.8f);
  look.gravity = 1;
  look.coneAngle = 2;
  // The stream object stays active but silent, so pouring has to be started through the particle
  // system handed back in stream.
  look.playOnAwake = false;
  AddParticles(streamObject, look);
  stream = streamObject->GetComponent<engine::ParticleSystem>();
  return body;
}

// Builds the display and stores its parts in the game component as it goes, so the pitcher must
// already carry that component.
void BuildCanvas(GameObject* root, GlassOfWater& game) {
  GameObject* canvas = UiCanvas(root, "PouringWaterCanvas", 6);

  // The pitcher's water as a bar at the top.
  GameObject* barGroup =
      UiRect(canvas, "PRBarGroup", Vector2(0.5f, 1), Vector2(0, -250), Vector2(700, 56));
  // The frame is 12 units larger than the bar on every side, and neither takes touches.
  UiImage(barGroup, "PRBarOutline", Vector2(0.5f, 0.5f), Vector2(0), Vector2(724, 80),
          Color::White(), sprites::kBarFrame)
      ->raycastTarget = false;
  auto* bar = UiImage(barGroup, "PRBar", Vector2(0.5f, 0.5f), Vector2(0), Vector2(700, 56),
                      Color::Bytes(120, 200, 255), sprites::kBarFill);
  // Filled from the left, so as the amount drops the bar empties from its right end.
  bar->type = engine::ui::Image::Type::Filled;
  bar->fillMethod = engine::ui::Image::FillMethod::Horizontal;
  bar->fillOrigin = engine::ui::Image::OriginLeft;
  bar->raycastTarget = false;
  kit::Label(barGroup, "PRBarLabel", "POUR INTO THE GLASS", 48, {0.5f, 0.5f}, {0, 80}, {700, 70});
  game.PRBarGroup = barGroup;

  // The hint: a finger pressing and a caption; it never catches the touch.
  GameObject* hint = UiFill(canvas, "PouringWaterGroup");
  kit::Label(hint, "HintText", "HOLD TO POUR", 80, {0.5f, 0.3f}, {0, 0}, {900, 120});
  auto* finger = UiImage(hint, "GuideFinger", Vector2(0.5f, 0.2f), Vector2(0), Vector2(110, 140),
                         Color::White(), sprites::kFinger);
  finger->raycastTarget = false;
  auto* motion = finger->gameObject()->AddComponent<LemniscateOfBernoulli>();
  // Much wider than tall, so the finger sways sideways with a slight bob.
  motion->lineScaleX = 160;
  motion->lineScaleY = 20;
  motion->lineScaleZ = 0;
  game.PouringWaterGroup = hint;

  // The retry panel: its first child is the button.
  auto* panel = kit::Fill(canvas, "PouringWaterResult", sprites::kWhite, Color(0, 0, 0, 0.45f));
  // Has to be created before the card, or it would no longer be the panel's first child.
  kit::RetryButton(panel->gameObject(), {0, -300}, nullptr);
  auto* card = kit::Picture(panel->gameObject(), "NotFullCard", sprites::kPanel, {0.5f, 0.5f},
                            {0, 120}, {760, 380});
  // The card and its picture let touches pass, so they do not get in the way of the button.
  card->raycastTarget = false;
  kit::Picture(card->gameObject(), "Emotion", sprites::kEmotionBad, {0.5f, 0.5f}, {0, 60},
               {160, 160})
      ->raycastTarget = false;
  kit::Label(card->gameObject(), "Text", "The glass isn't full!", 56, {0.5f, 0.5f}, {0, -100},
             {700, 100}, Color::Bytes(90, 60, 50), false);
  game.PouringWaterResult = panel->gameObject();
  // A full glass says so, as the other kitchen games' endings do.
  game.PouringWaterSuccess = kit::SuccessCaption(canvas, "PouringWaterSuccess", "FULL GLASS!");
}

// Sets up the view first, then the objects, then the links between them. The game component comes
// from the pitcher, so its fields can be filled only after BuildPitcher returns.
void BuildPouringWater(GameObject& root) {
  GameObject* camObject = GameObject::Create("PouringWaterCamera", &root);
  camObject->transform().SetLocalPosition(Vector3(-5.5f, 4.1f, 25.0f));
  camObject->transform().SetLocalEulerAngles(Vector3(4, 0, 0));
  auto* cam = camObject->AddComponent<engine::Camera>();
  cam->fieldOfView = 60;
  cam->depth = 1;  // drawn over the hidden grill stage's view, which rests meanwhile
  camObject->AddComponent<MiniGame::ExclusiveCamera>();
  // The same colour as the wall, so any view past the wall's edges blends in.
  cam->backgroundColor = kWall;
  GameObject* fill = GameObject::Create("PouringWaterLight", &root);
  // A soft lamp in front of the table lights what faces the camera.
  fill->transform().SetLocalPosition(Vector3(-5.5f, 5.5f, 26.5f));
  auto* light = fill->AddComponent<engine::Light>();
  light->type = engine::LightType::Point;
  light->color = Color::Bytes(255, 232, 200);
  light->intensity = 1.1f;
  light->range = 12;

  BuildRoom(&root);
  BuildGlass(&root);
  engine::Ref<engine::ParticleSystem> stream;
  GameObject* pitcher = BuildPitcher(&root, stream);
  auto* game = pitcher->GetComponent<GlassOfWater>();
  game->cam = cam;
  game->Stream = stream;
  // Found by name under the root, so BuildGlass must have run first and its name must match.
  game->Glass = root.Find("Glass");
  BuildCanvas(&root, *game);
}

}  // namespace

// Files the builder under the path that the process manager defines for this game.
void RegisterPouringWater() {
  engine::Resources::RegisterTemplate(std::string(ProcessManager::kPouringWaterPath),
                                      BuildPouringWater);
}

}  // namespace ember::content
