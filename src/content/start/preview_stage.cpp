/*
 * Sets up the 3D previews of store items. Burners, knives and nozzles are shown on a separate
 * stage with cameras of their own, while decorations appear on a restaurant table that the main
 * camera moves to. BuildItemPreviews puts one Animator on the main camera and shares it with the
 * previews, so it has to exist before StagePreview looks it up.
 */
#include "content/start/preview_stage.h"

#include "content/catalogue/catalogue.h"
#include "content/models/model_kit.h"
#include "grill/burner.h"
#include "platform/engine/anim/animator.h"
#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/light.h"
#include "platform/engine/render/mesh_builders.h"
#include "progression/customer_looks_around.h"
#include "progression/item_previews.h"

namespace ember::content {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
namespace Meshes = engine::Meshes;

namespace {

// Far below the restaurant, out of the main camera's sight.
constexpr Vector3 kStageOrigin{0, -40, 0};
// The start camera's pose, and where it looks at the table's decoration from.
constexpr Vector3 kStartPosition{0, 2.3f, -5.0f};
// Angles in degrees: a slight downward look at the start, and a steep 68 degree one over the
// table.
constexpr Vector3 kStartEuler{10, 0, 0};
constexpr Vector3 kTablePosition{2.25f, 3.2f, 1.15f};
constexpr Vector3 kTableEuler{68, 2, 0};
// Shared by the position and rotation tracks in both directions, so they end together.
constexpr float kMoveSeconds = 0.6f;

// The controller is built on the first call and the same one is returned afterwards. It is handed
// out as const, because whoever holds it shares it.
std::shared_ptr<const engine::AnimatorController> MainCameraController() {
  static const auto controller = [] {
    auto move = [](const char* name, Vector3 fromP, Vector3 fromE, Vector3 toP, Vector3 toE) {
      auto clip = std::make_shared<engine::AnimationClip>(name);
      clip->AddVector3Track("", engine::TrackProperty::LocalPosition,
                            {{0, fromP}, {kMoveSeconds, toP}});
      clip->AddVector3Track("", engine::TrackProperty::LocalEuler,
                            {{0, fromE}, {kMoveSeconds, toE}});
      return clip;
    };
    auto c = std::make_shared<engine::AnimatorController>("MainCamera");
    // The idle clip has no tracks, so this state moves nothing.
    c->AddState("idle", std::make_shared<engine::AnimationClip>("idle", true));
    c->AddState("moving startscene", move("moving startscene", kStartPosition, kStartEuler,
                                          kTablePosition, kTableEuler));
    // The same two poses with the ends swapped, so the camera returns exactly to where it left.
    c->AddState("moving back",
                move("moving back", kTablePosition, kTableEuler, kStartPosition, kStartEuler));
    return std::shared_ptr<const engine::AnimatorController>(c);
  }();
  return controller;
}

// Only prepares the looping sound; the preview that stores the returned source decides when it is
// heard.
engine::AudioSource* LoopSource(GameObject* go, const char* clip) {
  auto* source = go->AddComponent<engine::AudioSource>();
  source->clip = engine::AudioClips::Get(clip);
  source->loop = true;
  return source;
}

// A warm backdrop and a soft light around the spot where a copy stands.
void Backdrop(GameObject* stage, Vector3 at) {
  // With a radius of 14 around a point 2 above the stage's origin at -40, the sphere's top reaches
  // -24, still well below the restaurant. Unlit keeps the colour even.
  AddPart(stage, "Backdrop", Meshes::Sphere(14, 24, 12),
          Mat("PreviewBackdrop", Color::Bytes(255, 214, 170), engine::ShaderKind::Unlit), at)
      ->transform()
      .SetLocalScale({1, 1, -1});  // seen from inside
  GameObject* glow = GameObject::Create("Glow", stage);
  glow->transform().SetLocalPosition(at + Vector3(0.5f, 1.5f, -1.5f));
  auto* light = glow->AddComponent<engine::Light>();
  light->type = engine::LightType::Point;
  light->color = Color::Bytes(255, 236, 210);
  light->intensity = 0.9f;
  light->range = 6;
}

// Works for a T that has the fields MainCamera, CameraReview, RestaurantGroup and anim; the
// preview types need no common base for it. The main camera must already carry its Animator, or
// anim gets nothing to drive.
template <typename T>
T* StagePreview(GameObject* stage, const char* name, GameObject* mainCamera,
                GameObject* restaurant) {
  GameObject* go = GameObject::Create(name, stage);
  auto* preview = go->AddComponent<T>();
  GameObject* camObject = GameObject::Create("CameraReview", go);
  auto* cam = camObject->AddComponent<engine::Camera>();
  cam->fieldOfView = 40;
  cam->backgroundColor = Color::Bytes(255, 214, 170);
  // The preview's camera starts switched off, so it does not draw alongside the main one.
  camObject->SetActive(false);
  preview->MainCamera = mainCamera;
  preview->CameraReview = camObject;
  preview->RestaurantGroup = restaurant;
  preview->anim = mainCamera->GetComponent<engine::Animator>();
  return preview;
}

}  // namespace

void BuildItemPreviews(GameObject* mainCamera, GameObject* restaurant, GameObject* menu) {
  auto* animator = mainCamera->AddComponent<engine::Animator>();
  animator->SetController(MainCameraController());
  // Disabled at first, so the animation does not hold the camera's pose before a preview asks for
  // a move.
  animator->SetEnabled(false);
  // The camera may lack this component; when present, it gets the same animator as the previews.
  if (auto* looks = mainCamera->GetComponent<looksAround>()) looks->animMainCamera = animator;

  GameObject* stage = GameObject::Create("PreviewStage");
  stage->transform().SetPosition(kStageOrigin);
  // Each preview frames its own spot; the poses come from the preview itself.
  Backdrop(stage, {0, 2, 2});

  auto* burner = StagePreview<ReviewBurner>(stage, "ReviewBurner", mainCamera, restaurant);
  burner->source = LoopSource(burner->gameObject(), "FLAME_loop");
  // A copied burner is only for looking at, so its Burner component is switched off. Copies
  // without one are left as they are.
  burner->quietCopy = [](GameObject* copy) {
    if (auto* held = copy->GetComponent<Burner>()) held->SetEnabled(false);
  };
  StagePreview<ReviewKitchenKnife>(stage, "ReviewKitchenKnife", mainCamera, restaurant);
  auto* nozzle = StagePreview<ReviewNozzle>(stage, "ReviewNozzle", mainCamera, restaurant);
  nozzle->source = LoopSource(nozzle->gameObject(), "WATER_POUR_loop");

  // The decoration stands on the table to the right of the customer.
  GameObject* table = restaurant->Find("TableR");
  // Falls back to the restaurant itself if it has no "TableR". The height and scale below are then
  // relative to the restaurant.
  GameObject* group = GameObject::Create("TableGroup", table ? table : restaurant);
  group->transform().SetLocalPosition({0, 0.84f, 0});
  group->transform().SetLocalScale(Vector3(0.6f));
  // Unlike the other previews, this one has no place on the stage and no camera of its own.
  auto* decorations = GameObject::Create("ReviewDecorations")->AddComponent<ReviewDecorations>();
  // The two lists run in parallel: the object and the name at one index belong to the same item,
  // so they must be filled together.
  for (const CatalogueItem& item : Decorations()) {
    decorations->DecorationsObjects.push_back(
        engine::Resources::LoadTemplate("Decorations/" + item.name));
    decorations->DecorationNames.push_back(item.name);
  }
  decorations->parent = group;
  // The decoration models stand where the grill stage's table has its corner.
  decorations->modelOffset = -(kTableCentre + Vector3(2.6f, 0, 2.3f));
  // The chosen decoration takes the place of the table's own vase.
  for (const char* part : {"Vase", "Flower"})
    if (GameObject* go = table ? table->Find(part) : nullptr) go->SetActive(false);
  decorations->menuObject = menu;
  decorations->anim = animator;
}

}  // namespace ember::content
