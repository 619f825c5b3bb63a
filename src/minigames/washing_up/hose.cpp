/*
 * Moves the hose with the finger and paints the dishes its rays hit. Awake collects the parts and
 * swaps in the selected nozzle. While pressed, Update aims the nozzle and the ray points, sprays,
 * then moves the hose; a release or a won level stops the effects and starts the glide home. Spray
 * hands its dish hits to PaintDish, which marks their caches for CheckWell to recount, and adds to
 * timePainted, from which CheckWell takes its bonus. In return CheckWell's isDone blocks new
 * presses here.
 */
#include "minigames/washing_up/hose.h"

#include "config/data_config.h"
#include "flow/handle_vibrations.h"
#include "minigames/common/mini_game_ui_canvas.h"
#include "minigames/washing_up/check_well.h"
#include "minigames/washing_up/rope.h"
#include "minigames/washing_up/washing_up_sound_manager.h"
#include "platform/engine/fx/particle_system.h"
#include "platform/engine/paint/paint_canvas.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/render/camera.h"
#include "progression/store.h"

namespace ember {

using engine::Vector3;

namespace {
const int kResetHook = engine::World::AddResetHook([] { Hose::instance = nullptr; });

// A null transform gives null, so a missing child just leaves its effect unset, and the callers
// test for that before use.
engine::ParticleSystem* EffectOf(engine::Transform* t) {
  return t ? t->gameObject()->GetComponentInChildren<engine::ParticleSystem>(true) : nullptr;
}

bool IsDish(const engine::RaycastHit& hit) {
  return hit.collider && hit.collider->gameObject()->CompareTag("Dishes");
}
}  // namespace

float Hose::WashableRangeFrom(float tuned) {
  return tuned < 1 ? 1.0f : tuned > 2 ? 2.0f : tuned;
}

Vector3 Hose::AimEuler(Vector3 p, int w, int h) {
  float halfW = static_cast<float>(w / 2), halfH = static_cast<float>(h / 2);
  // On a 1080 × 1920 screen the centre gives no tilt, the middle of the right edge 18 degrees
  // about y, and the middle of the top edge -18 about x. Both sizes must be at least 2, since the
  // whole-number halves are divisors.
  return Vector3((p.y - halfH) / halfH * -kMaxTilt, (p.x - halfW) / halfW * kMaxTilt, 0);
}

engine::Transform* Hose::getStartRopeAnchor() const {
  // A nozzle with fewer than two children offers its own transform instead, and without a nozzle
  // the result is null, so callers must test it.
  if (!HoseTransform || HoseTransform->transform().childCount() < 2)
    return HoseTransform ? &HoseTransform->transform() : nullptr;
  return HoseTransform->transform().GetChild(1);
}

void Hose::Awake() {
  instance = this;
  InitialPos = transform().localPosition();
  InitialRoation = transform().localRotation();
  auto child = [this](int i) {
    return i < transform().childCount() ? transform().GetChild(i) : nullptr;
  };
  // The children are looked up by index before the splash is moved out below: if it sits on child
  // 0 itself, moving it shifts the others down by one.
  SplashEffect = EffectOf(child(0));
  BubblesEffect = EffectOf(child(3));
  if (auto* rays = transform().Find("RaycastPoints")) RaycastPoints = rays->gameObject();
  if (auto* nozzleSlot = child(1)) HoseTransform = nozzleSlot->gameObject();
  // The splash is placed at the hit point in the world, so it must not be carried along with the
  // hose.
  if (SplashEffect) SplashEffect->transform().SetParent(transform().root(), true);

  // The selected nozzle replaces the template's own, where it stood.
  const engine::Template* nozzle =
      engine::Resources::LoadTemplate("Nozzles/" + Store::getSelectedItem("nozzles"));
  if (nozzle && HoseTransform) {
    engine::Transform* old = &HoseTransform->transform();
    engine::GameObject* fresh =
        engine::Instantiate(nozzle, old->position(), old->rotation(), old->parent());
    if (fresh) {
      // Keep the nozzle in child slot 1 so the hose's layout stays as built.
      fresh->transform().SetSiblingIndex(old->GetSiblingIndex());
      // The old nozzle goes only once the new one exists. If the template or the copy is missing,
      // the hose keeps the nozzle it was built with.
      engine::Destroy(old->gameObject());
      HoseTransform = fresh;
    }
  }
  // Looked up after the swap, so that it is the new nozzle's water and not that of the destroyed
  // one.
  WaterEffect = EffectOf(HoseTransform ? &HoseTransform->transform() : nullptr);
}

void Hose::Start() {
  WashableRange = WashableRangeFrom(DataConfig::Get_Burner_WashableRange_WashingupProcess());
}

bool Hose::LevelWon() const {
  // Without a CheckWell the level counts as not won. isDone turns true only after the dirt has
  // faded, so spraying can go on during the fade.
  return CheckWell::instance && CheckWell::instance->isDone;
}

void Hose::Update() {
  bool pressed = engine::Input::GetMouseButtonDown(0) && !TouchStartedOverUI();
  bool released = engine::Input::GetMouseButtonUp(0);
  float now = engine::Time::time();

  if (pressed && !isPressed && !LevelWon()) {
    if (WashingUpSoundManager::instance) WashingUpSoundManager::instance->playSoundSizzle();
    // The depth is needed later, when ScreenToWorldPoint turns a screen point into a place at the
    // hose's distance from the camera.
    if (auto* cam = engine::Camera::main())
      MousePositionOffsetZ = transform().position().z - cam->transform().position().z;
    Vector3 p = engine::Input::mousePosition();
    // Both points start equal to the finger's, so the first follow step below adds nothing and the
    // hose does not jump by an old difference.
    targetMousePos = prevMousePos = Vector3(p.x, p.y + 0.8f, p.z);
    if (WaterEffect) WaterEffect->Play();
    // Restarts the clock, so the pause since the last spraying is not added to timePainted.
    prevTimePaint = now;
    isPressed = true;
    if (HandleVibrations::instance) HandleVibrations::instance->StartVibration(0.15f);
  }
  if ((released && isPressed) || LevelWon()) {
    if (WashingUpSoundManager::instance) WashingUpSoundManager::instance->stopSoundSizzle();
    if (SplashEffect) SplashEffect->Stop(true, false);
    if (WaterEffect) WaterEffect->Stop(true, true);
    if (BubblesEffect) BubblesEffect->Stop(true, false);
    isPressed = false;
    // Once the level is won this runs every frame; one return at a time.
    if (!returning_) StartCoroutine(ReturnToRest());
    if (HandleVibrations::instance && HandleVibrations::instance->IsStart)
      HandleVibrations::instance->IsStart = false;
  }
  if (!isPressed) return;

  Vector3 p = engine::Input::mousePosition();
  engine::Quaternion aim =
      engine::Euler(AimEuler(p, engine::Screen::width(), engine::Screen::height()));
  // Both are turned before Spray, which casts its rays along the directions the ray points have at
  // that moment.
  if (HoseTransform) HoseTransform->transform().SetRotation(aim);
  if (RaycastPoints) RaycastPoints->transform().SetRotation(aim);
  Spray();

  // Follow the finger, a little ahead of it.
  engine::Vector2 n(p.x, p.y + 0.8f);
  // The gain applies to each movement, not to the position: a finger going from x 100 to 200 takes
  // the target from 100 to 215.
  targetMousePos.x += (n.x - prevMousePos.x) * kFollowGain;
  targetMousePos.y += (n.y - prevMousePos.y) * kFollowGain;
  prevMousePos = Vector3(n.x, n.y, p.z);
  if (auto* cam = engine::Camera::main()) {
    Vector3 target =
        cam->ScreenToWorldPoint(Vector3(targetMousePos.x, targetMousePos.y, MousePositionOffsetZ));
    // Each frame closes 92 % of the remaining gap, so the hose trails a quick finger only
    // slightly.
    transform().SetLocalPosition(engine::Vec3::Lerp(transform().localPosition(), target, 0.92f));
  }
  prevTimePaint = now;
}

void Hose::PaintDish(const engine::RaycastHit& hit) {
  engine::GameObject* dish = hit.collider->gameObject();
  auto* size = dish->GetComponent<BrushSize>();
  auto* canvas = dish->GetComponent<engine::PaintCanvas>();
  if (!canvas) return;
  // The dish sets the base size, with 0.15 for one that has no BrushSize; at a range of 1.5 that
  // gives a scale of 0.225. It is set again for each hit because all dishes share one brush.
  brush.SetScale(WashableRange * (size ? size->size : 0.15f));
  canvas->Paint(brush, hit);
  // CheckWell answers unchanged dishes from their cached count, so without this mark the new paint
  // would not be counted.
  if (auto* cache = dish->GetComponent<TextureCache>()) cache->isChanged = true;
}

void Hose::Spray() {
  if (!RaycastPoints || RaycastPoints->transform().childCount() == 0) return;
  engine::Transform& points = RaycastPoints->transform();
  float now = engine::Time::time();
  engine::Transform* centre = points.GetChild(0);
  std::vector<engine::RaycastHit> all =
      engine::Physics::RaycastAll(engine::Ray{centre->position(), centre->forward()});
  std::vector<engine::RaycastHit> dishes;
  for (const auto& h : all)
    if (IsDish(h)) dishes.push_back(h);
  bool found = !dishes.empty();
  // A dish is preferred over whatever else the centre ray meets. With no dish the first other hit
  // still gets a splash, and with no hit at all the effects are stopped below.
  engine::RaycastHit hit = found         ? dishes.front()
                           : all.empty() ? engine::RaycastHit{}
                                         : all.front();

  if (hit.collider) {
    // The side rays, from child 1 on, widen the spray, but they are cast only when the centre ray
    // has hit something.
    for (int i = 1; i < points.childCount(); ++i) {
      engine::Transform* side = points.GetChild(i);
      for (const auto& h :
           engine::Physics::RaycastAll(engine::Ray{side->position(), side->forward()}, 99))
        if (IsDish(h)) dishes.push_back(h);
    }
    for (const auto& h : dishes) PaintDish(h);
    if (found) PaintDish(hit);  // the first dish hit takes a second stamp
    if (SplashEffect) {
      SplashEffect->transform().SetPosition(hit.point + Vector3(0, 0, -0.1f));
      SplashEffect->Play();
    }
    // A dish touched only by a side ray counts here too. The time is added once per frame, however
    // many dishes are hit.
    if (found || !dishes.empty()) {
      if (BubblesEffect) {
        BubblesEffect->transform().SetPosition(hit.point + Vector3(0, 0, -0.1f));
        BubblesEffect->Play(true);
      }
      timePainted += now - prevTimePaint;
    } else if (BubblesEffect) {
      BubblesEffect->Stop(true, false);
    }
  } else {
    if (BubblesEffect) BubblesEffect->Stop(true, false);
    if (SplashEffect) SplashEffect->Stop(true, false);
  }

  // Only the centre ray decides the first argument: a dish hit by the side rays alone still sends
  // 1.
  if (MiniGameUICanvas::instance)
    MiniGameUICanvas::instance->AddGoodEmotionDelay(
        found ? 0 : 1, Vector3(targetMousePos.x, targetMousePos.y + 240, targetMousePos.z),
        Vector3(0, 0, 0));
}

engine::Task Hose::ReturnToRest() {
  returning_ = true;
  while (!isPressed && engine::Vec3::Distance(transform().localPosition(), InitialPos) >= 0.01f) {
    // At a frame time of 0.02 s this is 0.1, a tenth of the way left. The position's share is
    // capped at 1, so a long frame cannot carry the hose past its rest place.
    float k = engine::Time::smoothDeltaTime() * 5;
    transform().SetLocalPosition(
        engine::Vec3::Lerp(transform().localPosition(), InitialPos, std::min(1.0f, k)));
    if (HoseTransform)
      HoseTransform->transform().SetLocalRotation(
          engine::Slerp(HoseTransform->transform().localRotation(), InitialRoation, k));
    co_await engine::NextFrame();
  }
  // The steps above only come near the rest pose, so the exact values are set at the end.
  transform().SetLocalPosition(InitialPos);
  if (HoseTransform) HoseTransform->transform().SetLocalRotation(InitialRoation);
  returning_ = false;
  // Tested after the glide, so the nozzle and the pipe vanish only when the hose is back at rest.
  if (LevelWon()) {
    if (HoseTransform) HoseTransform->SetActive(false);
    if (auto* rope = engine::FindObjectOfType<Rope>()) rope->gameObject()->SetActive(false);
  }
}

}  // namespace ember
