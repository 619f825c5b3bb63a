/*
 * Builds the knife-sharpening process under one root: camera and lamp, the work top with its
 * whetstone, a placeholder knife with its flash, and the swipe display. The scene component on the
 * root is given the knife, while the guide finger of the display is given the camera and a trail
 * template. Both the knife models and that trail are registered before the process template, whose
 * builder loads the trail by path.
 */
#include "content/minigames/knife_sharpening/knife_sharpening_template.h"

#include "content/catalogue/catalogue.h"
#include "content/minigames/common/mini_game_ui_builder.h"
#include "content/minigames/knife_sharpening/knife_models.h"
#include "content/models/model_kit.h"
#include "flow/process_manager.h"
#include "grill/lemniscate_of_bernoulli.h"
#include "minigames/common/exclusive_camera.h"
#include "minigames/common/mini_game_ui_canvas.h"
#include "minigames/knife_sharpening/knife_sharpening.h"
#include "minigames/knife_sharpening/knife_sharpening_scene.h"
#include "minigames/knife_sharpening/swipe_line.h"
#include "platform/engine/fx/line_renderer.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/light.h"
#include "platform/engine/render/mesh_builders.h"
#include "platform/engine/ui/rect_transform.h"

namespace ember::content {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
namespace Meshes = engine::Meshes;

namespace {

constexpr const char* kTapSlidePath = "Effects/KnifeTapSlide";
// Where the knife rests before and after each stroke (local to its holder).
constexpr Vector3 kKnifeRest{-8.05f, 5.5f, -1.95f};
// The work top is laid out downwards from this height, but the knife's rest, the camera and the
// lamp have heights of their own. Changing it alone would move the stone away from them.
constexpr float kStoneTop = 4.9f;
constexpr float kStoneCentreX = -9.04f;
constexpr float kStoneZ = -1.329f;

// The board's upper face lies at kStoneTop - 0.42, and the holder, bowl and towel all stand on it.
// The back wall closes the view behind.
void BuildWorkTop(GameObject* stage) {
  AddPart(stage, "Board", Meshes::Box(Vector3(9, 0.2f, 7), Flat()), Mat("Board", palette::Wood),
          Vector3(kStoneCentreX, kStoneTop - 0.52f, -0.5f));
  // The seams share the board's centre but are 0.01 taller, so they stand 0.005 above it and do
  // not flicker against its surface.
  for (int i = 0; i < 6; ++i)
    AddPart(stage, "BoardSeam" + std::to_string(i), Meshes::Box(Vector3(9, 0.21f, 0.03f), Flat()),
            Mat("BoardSeam", palette::WoodDark),
            Vector3(kStoneCentreX, kStoneTop - 0.52f, -3.5f + 1.2f * i));
  AddPart(stage, "BackWall", Meshes::Box(Vector3(9, 4, 0.2f), Flat()),
          Mat("BackWall", palette::Tile), Vector3(kStoneCentreX, kStoneTop + 1.4f, 2.9f));
  // The whetstone: a rubber holder, a coarse lower layer and a fine top layer.
  AddPart(stage, "StoneHolder", Meshes::RoundedBox(Vector3(3.2f, 0.14f, 1.0f), 0.05f, 2, Flat()),
          Mat("StoneHolder", Color::Bytes(60, 58, 62)),
          Vector3(kStoneCentreX, kStoneTop - 0.35f, kStoneZ));
  // The two layers are stacked without a gap: the coarse one spans 0.3 to 0.15 below kStoneTop,
  // the fine one fills the rest and ends exactly at kStoneTop.
  AddPart(stage, "StoneCoarse", Meshes::Box(Vector3(2.9f, 0.15f, 0.75f), Flat()),
          Mat("StoneCoarse", Color::Bytes(214, 160, 104)),
          Vector3(kStoneCentreX, kStoneTop - 0.225f, kStoneZ));
  AddPart(stage, "StoneFine", Meshes::Box(Vector3(2.9f, 0.15f, 0.75f), Flat()),
          Mat("StoneFine", Color::Bytes(92, 128, 160)),
          Vector3(kStoneCentreX, kStoneTop - 0.075f, kStoneZ));
  // A bowl of water and a folded towel beside the stone.
  AddPart(stage, "Bowl", Meshes::Cylinder(0.45f, 0.3f, 14, true, Flat()),
          Mat("Bowl", palette::Plate), Vector3(kStoneCentreX - 1.0f, kStoneTop - 0.27f, -3.0f));
  // Sits just above the bowl's capped top, which would otherwise hide it.
  AddPart(stage, "BowlWater", Meshes::Cylinder(0.4f, 0.02f, 14, true, Flat()),
          Mat("BowlWater", Color::Bytes(120, 190, 235)),
          Vector3(kStoneCentreX - 1.0f, kStoneTop - 0.1f, -3.0f));
  AddPart(stage, "Towel", Meshes::RoundedBox(Vector3(1.1f, 0.08f, 0.7f), 0.03f, 2, Flat()),
          Mat("Towel", palette::Cloth), Vector3(kStoneCentreX + 1.1f, kStoneTop - 0.38f, -3.0f));
}

// A single burst of 45 glints that does not loop, unlike the steady sparks from the knife's own
// builder. It is made inactive, so it stays unseen until switched on. BuildSharpeningKnife does
// not create it; the placeholder gets it here.
GameObject* BuildFlash(GameObject* knife) {
  GameObject* flash = GameObject::Create("VFX_Blick", knife);
  flash->transform().SetLocalPosition(Vector3(0, 0.25f, 0));
  flash->transform().SetLocalEulerAngles(Vector3(-90, 0, 0));
  ParticleLook look;
  look.burst = 45;
  look.lifetime = 0.9f;
  look.speedMin = 0.4f;
  look.speedMax = 1.6f;
  look.sizeMin = 0.08f;
  look.sizeMax = 0.22f;
  look.colorA = Color::White();
  look.colorB = Color::Bytes(255, 240, 170);
  look.coneAngle = 70;
  look.additive = true;
  look.loop = false;
  look.shrink = true;
  AddParticles(flash, look);
  flash->SetActive(false);
  return flash;
}

// The trail lasts 0.35 s and its end colour has zero alpha, so the tail fades out instead of
// stopping short.
void RegisterTapSlide() {
  engine::Resources::RegisterTemplate(kTapSlidePath, [](GameObject& root) {
    auto* trail = root.AddComponent<engine::TrailRenderer>();
    trail->time = 0.35f;
    trail->minVertexDistance = 0.02f;
    trail->SetColors(Color(1, 1, 1, 0.9f), Color(1, 0.9f, 0.6f, 0));
    trail->material = Mat("TapSlide", Color::White(), engine::ShaderKind::Additive);
  });
}

void BuildKnifeSharpening(GameObject& root) {
  auto* scene = root.AddComponent<KnifeSharpeningScene>();

  GameObject* camObject = GameObject::Create("KnifeSharpeningCamera", &root);
  camObject->transform().SetLocalPosition(Vector3(kStoneCentreX, 8.5f, -5.1f));
  // From 3.6 above the stone, a 43 degree downward look meets the stone's height about 3.86
  // further on, at z = -1.24, close to the stone's centre line at -1.329. Moving the camera means
  // working out this angle again.
  camObject->transform().SetLocalEulerAngles(Vector3(43, 0, 0));
  auto* cam = camObject->AddComponent<engine::Camera>();
  cam->fieldOfView = 60;
  cam->depth = 1;  // drawn over the hidden grill stage's view, which rests meanwhile
  camObject->AddComponent<MiniGame::ExclusiveCamera>();
  cam->backgroundColor = Color::Bytes(52, 40, 36);
  GameObject* lamp = GameObject::Create("KnifeSharpeningLight", &root);
  lamp->transform().SetLocalPosition(Vector3(kStoneCentreX, 7.5f, -2.5f));
  auto* light = lamp->AddComponent<engine::Light>();
  light->type = engine::LightType::Point;
  light->color = Color::Bytes(255, 210, 160);
  light->intensity = 0.7f;
  light->range = 8;

  GameObject* stage = GameObject::Create("Stage", &root);
  BuildWorkTop(stage);

  // The placeholder knife; the selected one takes its place at start.
  GameObject* holder = GameObject::Create("KnifeHolder", &root);
  GameObject* knife = GameObject::Create("Knife", holder);
  knife->transform().SetLocalPosition(kKnifeRest);
  // If the catalogue lacks the placeholder, the knife object stays empty: the component lookup
  // below then finds nothing and the flash is skipped, yet the scene still receives an object at
  // the rest position.
  if (const CatalogueItem* item = FindItem(kPlaceholderKnife)) BuildSharpeningKnife(*knife, *item);
  if (auto* sharpening = knife->GetComponent<KnifeSharpening>())
    sharpening->VFX_Blick = BuildFlash(knife);
  scene->KnifeTransform = knife;

  MiniGameUIOptions options;
  options.kind = MiniGameUIOptions::Kind::KnifeSharpening;
  options.hint = "SWIPE TO SHARPEN";
  options.caption1 = "Sharp!";
  options.caption2 = "Sharp!";
  options.barTitle = "SHARPNESS";
  options.guideAnchor = {0.5f, 0.3f};
  MiniGameUICanvas* ui = BuildMiniGameUI(&root, options);
  // The guide swipes sideways along the stone and draws its trail.
  if (GameObject* finger = ui ? ui->gameObject()->Find("GuideGroup/GuideFinger") : nullptr) {
    if (auto* motion = finger->GetComponent<LemniscateOfBernoulli>()) {
      // With no vertical scale the looping path flattens into a straight sweep from side to side.
      motion->lineScaleX = 240;
      motion->lineScaleY = 0;
    }
    auto* line = finger->AddComponent<SwipeLine>();
    // Loaded by path, so RegisterTapSlide must have run before this builder does.
    line->VFX_TapSlide = engine::Resources::LoadTemplate(kTapSlidePath);
    line->cam = cam;
  }
}

}  // namespace

// The process template comes last because its builder depends on the trail registered before it.
void RegisterKnifeSharpening() {
  RegisterSharpeningKnives();
  RegisterTapSlide();
  engine::Resources::RegisterTemplate(std::string(ProcessManager::kKnifesharpeningPath),
                                      BuildKnifeSharpening);
}

}  // namespace ember::content
