/*
 * Shows the store's selected items: burners, knives and nozzles as a turning copy before a review
 * camera, decorations as a model placed in the restaurant. The stages share ReviewStage, whose
 * TakeEvents fills the store's callbacks; Select then swaps the copy, FrameCopy aims the camera
 * and Update turns the copy. The family classes supply the key, the pose and the handling of sound
 * and effects around a swap. Decorations follow a path of their own, with camera animations and
 * the customer's message cloud. Callbacks are wired in Start, so the Store instance must exist by
 * then.
 */
#include "progression/item_previews.h"

#include "platform/engine/anim/animator.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/fx/particle_system.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/image.h"
#include "progression/item_family.h"
#include "progression/store.h"

namespace ember {

using engine::GameObject;
using engine::Vector3;

namespace {

const int kResetHook = engine::World::AddResetHook([] {
  ReviewBurner::instance = nullptr;
  ReviewKitchenKnife::instance = nullptr;
  ReviewNozzle::instance = nullptr;
  ReviewDecorations::instance = nullptr;
});

void SetShown(const engine::Ref<GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

bool PointerOverUI() {
  const auto& input = engine::Input::State();
  int id = input.touchCount() > 0 ? input.GetTouch(0).fingerId : -1;
  return engine::ui::EventSystem::IsPointerOverGameObject(id);
}

void PlayParticles(GameObject* go, bool on) {
  if (!go) return;
  go->SetActive(on);
  for (auto* ps : go->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    if (on)
      ps->Play();
    else
      ps->Stop();
  }
}

// Whether an object sits under a holder of effects (a burner's flame reaches
// far beyond the burner itself).
bool UnderEffects(const engine::Transform* t, const engine::Transform* root) {
  // The climb starts at the mesh's own object and stops below root, so a mesh object named
  // "Effects" is left out while the name of root itself does not matter.
  for (; t && t != root; t = t->parent())
    if (t->gameObject()->name() == "Effects") return true;
  return false;
}

// The world-space box around every mesh of the model under an object.
bool WorldBounds(GameObject* go, Vector3& lo, Vector3& hi) {
  // Turns the eight corners of a mesh's box into world space, since a rotated box is not bounded
  // by its two extreme corners alone. The bits of i pick the corner: i = 5 takes max x, min y and
  // max z. The first corner sets both lo and hi, so callers may pass them unset, but must not read
  // them when the result is false.
  bool any = false;
  for (auto* filter : go->GetComponentsInChildren<engine::MeshFilter>()) {
    if (!filter->mesh || UnderEffects(&filter->transform(), &go->transform())) continue;
    engine::Bounds b = filter->mesh->bounds();
    Vector3 mn = b.min(), mx = b.max();
    for (int i = 0; i < 8; ++i) {
      Vector3 corner(i & 1 ? mx.x : mn.x, i & 2 ? mx.y : mn.y, i & 4 ? mx.z : mn.z);
      Vector3 w = filter->transform().TransformPoint(corner);
      lo = any ? glm::min(lo, w) : w;
      hi = any ? glm::max(hi, w) : w;
      any = true;
    }
  }
  return any;
}

}  // namespace

bool TouchDownOffUI() {
  return engine::Input::GetMouseButtonDown(0) && !PointerOverUI();
}
bool TouchUpOffUI() {
  return engine::Input::GetMouseButtonUp(0) && !PointerOverUI();
}

// --- the stage previews -----------------------------------------------------

void ReviewStage::TakeEvents(std::function<void()>& open, std::function<void()>& close,
                             std::function<void(const std::string&)>& click) {
  // The store may call after this stage is gone, so the callbacks hold a Ref and test it.
  engine::Ref<ReviewStage> self(this);
  open = [self] {
    if (self) self->Open();
  };
  close = [self] {
    if (self) self->Close();
  };
  click = [self](const std::string& name) {
    if (self) self->Select(name);
  };
}

void ReviewStage::Open() {
  isOpen = true;
  SetShown(MainCamera, false);
  SetShown(CameraReview, true);
  SetShown(RestaurantGroup, false);
  // The copy arrives before the stage opens; frame it with the camera awake.
  if (clone_) FrameCopy(clone_.get());
}

// The name sent is ignored, so the store has to save the new selection before it raises the click
// event.
void ReviewStage::Select(const std::string&) {
  // The family's stored selection is what shows, whichever name was sent.
  std::string selected = ItemFamily::SelectedItem(FamilyKey());
  const engine::Template* model = engine::Resources::LoadTemplate(ResourcePrefix() + selected);
  if (!model) return;  // the copy shown so far stays
  // Runs while the old copy still exists, because the effect a stage hides here is a child of that
  // copy.
  BeforeReplace();
  if (clone_) engine::Destroy(clone_.get());
  PreviewPose pose = PoseFor(selected);
  GameObject* copy =
      engine::Instantiate(model, transform().position(), engine::Identity(), &transform());
  // The position is relative to the stage, but the angles are set in world space, so a turned
  // stage does not tilt the copy.
  copy->transform().SetLocalPosition(pose.localPosition);
  copy->transform().SetEulerAngles(pose.worldEuler);
  clone_ = copy;
  turned_ = 0;
  FrameCopy(copy);
  AfterPlace(copy);
}

void ReviewStage::FrameCopy(GameObject* copy) {
  engine::Camera* cam = CameraReview ? CameraReview->GetComponent<engine::Camera>() : nullptr;
  Vector3 lo, hi;
  if (!cam || !WorldBounds(copy, lo, hi)) return;
  Vector3 centre = (lo + hi) * 0.5f;
  // A sphere around the box, so the copy stays framed as it turns.
  float radius = std::max(glm::length(hi - lo) * 0.5f, 0.05f);
  float half = cam->fieldOfView * 0.5f * engine::Mathf::Deg2Rad;
  // radius / sin(half) is the distance at which the sphere just touches the edge of the view, and
  // 2.3 adds room. With a radius of 0.5 and a 60 degree field of view it is 0.5 / 0.5 × 2.3 = 2.3.
  // The 0.05 floor on the radius keeps the camera off a tiny model.
  float distance = radius / std::sin(half) * 2.3f;
  pivot_ = centre;
  // Aim below the copy so that it sits at frameHeight of the screen.
  float above = std::atan((frameHeight - 0.5f) * 2 * std::tan(half));
  Vector3 eye = centre + Vector3(0, distance * 0.25f, -distance);
  Vector3 toCopy = engine::Vec3::Normalized(centre - eye);
  engine::Quaternion look = engine::LookRotation(toCopy);
  Vector3 right = look * Vector3(1, 0, 0);
  CameraReview->transform().SetPosition(eye);
  // Tilts the view about its own right axis after aiming at the centre. A frameHeight of 0.5 gives
  // no tilt; 0.75 with a 60 degree field of view gives atan(0.5 × 0.577), about 16 degrees, which
  // puts the copy three quarters of the way up.
  CameraReview->transform().SetRotation(engine::AngleAxis(above * engine::Mathf::Rad2Deg, right) *
                                        look);
}

void ReviewStage::Close() {
  // Comes before the copy is destroyed, so that the family can still stop its sound and hide the
  // effect inside it.
  AfterClose();
  isOpen = false;
  if (clone_) engine::Destroy(clone_.get());
  clone_ = nullptr;
  SetShown(MainCamera, true);
  SetShown(CameraReview, false);
  SetShown(RestaurantGroup, true);
  if (!(Store::instance && Store::instance->isOpenStore) && ReviewDecorations::instance)
    ReviewDecorations::instance->showMsgCloud();
}

void ReviewStage::PlayCameraBack() {
  if (!anim) return;
  anim->SetEnabled(true);
  anim->Play("moving back");
}

void ReviewStage::Update() {
  // A touch off the store's buttons sounds the item while it is held.
  if (isOpen && source) {
    if (TouchDownOffUI() && !source->isPlaying()) source->Play();
    if (TouchUpOffUI() && source->isPlaying()) source->Stop();
  }
  // The copy turns slowly about the vertical so every side shows.
  if (!clone_ || turnSpeed == 0) return;
  float step = turnSpeed * engine::Time::deltaTime();
  turned_ += step;
  // Turning about the centre of the box, not the model's origin, keeps the copy inside the sphere
  // that FrameCopy allowed for.
  clone_->transform().RotateAround(pivot_, Vector3(0, 1, 0), step);
}

// Burners.

void ReviewBurner::Awake() {
  instance = this;
}
void ReviewBurner::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}
void ReviewBurner::Start() {
  if (Store* store = Store::instance.get())
    TakeEvents(store->openStoreBurnersEvent, store->closeStoreBurnersEvent,
               store->onClickBurnersEvent);
}
std::string ReviewBurner::FamilyKey() const {
  return std::string(ItemFamily::kBurners);
}

PreviewPose ReviewBurner::PoseFor(const std::string& name) const {
  // This one model gets a pose of its own, one unit further along negative x and positive z and
  // turned to -60 degrees instead of -80.
  if (name == "burnerGroup9") return {{-2.4f, 3.5f, 6}, {30, -60, 0}};
  return {{-1.4f, 3.5f, 5}, {30, -80, 0}};
}

void ReviewBurner::BeforeReplace() {
  if (source) source->Stop();
  SetShown(FireEffect, false);
}

void ReviewBurner::AfterPlace(GameObject* copy) {
  if (quietCopy) quietCopy(copy);
  // The flame is found by position, as the first child of the copy's first child, so the order
  // inside the model matters. A model without it just shows no fire.
  GameObject* effects = copy->GetChild(0);
  FireEffect = effects ? effects->GetChild(0) : nullptr;
  PlayParticles(FireEffect.get(), true);
}

void ReviewBurner::AfterClose() {
  if (source) source->Stop();
  SetShown(FireEffect, false);
}

// Knives.

void ReviewKitchenKnife::Awake() {
  instance = this;
}
void ReviewKitchenKnife::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}
void ReviewKitchenKnife::Start() {
  if (Store* store = Store::instance.get())
    TakeEvents(store->openStoreKitchenKnifesEvent, store->closeStoreKitchenKnifesEvent,
               store->onClickKitchenKnifesEvent);
}
std::string ReviewKitchenKnife::FamilyKey() const {
  return std::string(ItemFamily::kKitchenKnifes);
}
PreviewPose ReviewKitchenKnife::PoseFor(const std::string&) const {
  return {{0.6877f, 1.9646f, 4.7188f}, {-4.546f, -181.265f, -48.246f}};
}

// Nozzles.

void ReviewNozzle::Awake() {
  instance = this;
}
void ReviewNozzle::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}
void ReviewNozzle::Start() {
  if (Store* store = Store::instance.get())
    TakeEvents(store->openStoreNozzlesEvent, store->closeStoreNozzlesEvent,
               store->onClickNozzlesEvent);
}
std::string ReviewNozzle::FamilyKey() const {
  return std::string(ItemFamily::kNozzles);
}
PreviewPose ReviewNozzle::PoseFor(const std::string&) const {
  return {{-0.0168f, 1.025f, -0.801f}, {-17.355f, -80.935f, -7.763f}};
}

void ReviewNozzle::BeforeReplace() {
  if (source) source->Stop();
  SetShown(HoseWaterEffect, false);
}

void ReviewNozzle::AfterPlace(GameObject* copy) {
  HoseWaterEffect = copy->GetChild(0);
  PlayParticles(HoseWaterEffect.get(), true);
}

void ReviewNozzle::AfterClose() {
  if (source) source->Stop();
  SetShown(HoseWaterEffect, false);
  PlayCameraBack();
}

// --- decorations ------------------------------------------------------------

void ReviewDecorations::Awake() {
  instance = this;
}
void ReviewDecorations::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void ReviewDecorations::Start() {
  if (!parent) parent = engine::World::Current().Find("TableGroup");
  // Done before the store is looked up, so the saved decoration stands in the restaurant even in a
  // scene without a store.
  Select(ItemFamily::SelectedItem(ItemFamily::kDecorations));
  if (Store* store = Store::instance.get()) {
    engine::Ref<ReviewDecorations> self(this);
    store->openStoreDecorationsEvent = [self] {
      if (self) self->Open();
    };
    store->closeStoreDecorationsEvent = [self] {
      if (self) self->Close();
    };
    store->onClickDecorationsEvent = [self](const std::string& name) {
      if (self) self->Select(name);
    };
  }
}

void ReviewDecorations::FindCloud() {
  // The cloud is kept once found; until then each call searches again, since the customer may not
  // be there yet. Hidden images are searched too.
  if (msgCloud) return;
  GameObject* customer = engine::World::Current().Find("Customer");
  if (!customer) return;
  if (auto* image = customer->GetComponentInChildren<engine::ui::Image>(true))
    msgCloud = image->gameObject();
}

void ReviewDecorations::Open() {
  FindCloud();
  SetShown(msgCloud, false);
  SetShown(menuObject, false);
  if (anim) {
    anim->SetEnabled(true);
    anim->Play("moving startscene");
  }
}

void ReviewDecorations::Close() {
  // While the store still counts as open, the menu and the cloud stay hidden and the camera stays
  // where it is.
  if (Store::instance && Store::instance->isOpenStore) return;
  showMsgCloud();
  SetShown(menuObject, true);
  if (anim) {
    anim->SetEnabled(true);
    anim->Play("moving back");
  }
}

void ReviewDecorations::Select(const std::string& name) {
  // The two lists are matched by position, and the shorter one sets the limit. The old model is
  // destroyed once a usable match is found, so an unknown name or an empty entry leaves the
  // present decoration standing.
  for (size_t i = 0; i < DecorationsObjects.size() && i < DecorationNames.size(); ++i) {
    if (DecorationNames[i] != name || !DecorationsObjects[i] || !parent) continue;
    if (DecorationsClone) engine::Destroy(DecorationsClone.get());
    GameObject* copy = engine::Instantiate(DecorationsObjects[i], parent->transform().position(),
                                           parent->transform().rotation(), &parent->transform());
    copy->transform().SetLocalPosition(modelOffset);
    DecorationsClone = copy;
    return;
  }
}

void ReviewDecorations::showMsgCloud() {
  FindCloud();
  SetShown(msgCloud, false);
  StartCoroutine(ShowCloudLater());
}

engine::Task ReviewDecorations::ShowCloudLater() {
  co_await engine::Seconds(0.5f);
  SetShown(msgCloud, true);
}

}  // namespace ember
