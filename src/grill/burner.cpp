/*
 * Moves the burner with the finger, switches its effects and sounds, and reports the aimed point
 * to MousePainter. Update works in a fixed order: begin a touch, end a touch, then move, publish
 * PaintPosition and react to the hit flags that MousePainter holds. Lifting the finger, or the end
 * of burning, hands the burner to ReturnToRest, which glides it back unless it is touched again.
 */
#include "grill/burner.h"

#include "config/data_config.h"
#include "flow/sound_manager.h"
#include "grill/game_manager.h"
#include "grill/mouse_painter.h"
#include "grill/stage_camera.h"
#include "platform/engine/fx/particle_system.h"
#include "platform/engine/render/camera.h"

namespace ember {

using engine::GameObject;
using engine::Vector3;

void Burner::Start() {
  if (GameObject* body = gameObject()->GetChild(0)) {
    FireEffect = body->GetChild(0);
    SparkEffect = body->GetChild(1);
    SmokeEffect = body->GetChild(2);
  }
  InitialPos = transform().localPosition();
  // The burner's depth from the camera is stored once; Update reuses it, so a screen point maps to
  // a world point at that same depth.
  if (engine::Camera* cam = StageCamera())
    MousePositionOffsetZ = cam->WorldToScreenPoint(transform().position()).z;
}

void Burner::SetEffect(GameObject* effect, bool on) {
  if (!effect) return;
  effect->SetActive(on);
  if (auto* ps = effect->GetComponent<engine::ParticleSystem>()) {
    if (on)
      ps->Play();
    else
      ps->Stop();
  }
}

void Burner::Update() {
  GameManager* gm = GameManager::instance;
  if (!gm || !gm->burnerStarted) return;
  // The flame rides touchDistance_2 pixels above the finger, so the finger
  // never hides it; every step below works on that raised point.
  Vector3 touch = engine::Input::mousePosition() + Vector3(0, gm->touchDistance_2, 0);
  bool held = engine::Input::GetMouseButton(0);
  SoundManager* sound = SoundManager::instance;

  if (engine::Input::GetMouseButtonDown(0) && !GameManager::burningFinished && !Touched &&
      MousePainter::Burning) {
    Touched = true;
    SetEffect(FireEffect, true);
    if (sound) sound->PlaySound_FLAME_attack();
    // Both points start at the same place, so the first frame adds no movement.
    prevMousPos = targetMousPos = touch;
  }
  if (Touched && (GameManager::burningFinished || !held)) {
    // Cleared before ReturnToRest starts, since that loop runs only while Touched is false.
    Touched = false;
    HitBurnObjectState = 2;
    SetEffect(FireEffect, false);
    SetEffect(SparkEffect, false);
    SmokePuff();
    SetEffect(SmokeEffect, false);
    if (sound) {
      sound->StopSound_FLAME_attack();
      sound->StopSound_FLAME_loop();
    }
    StartCoroutine(ReturnToRest());
  }
  if (!Touched) return;

  if (sound) sound->PlaySound_FLAME_loop();
  ++numberOfFrames_1;
  SwipMoveSpeed = DataConfig::Get_SwipMoveSpeed_BurnerProcess();
  // Relative movement: the burner does not jump to the finger.
  targetMousPos.x += (touch.x - prevMousPos.x) * SwipMoveSpeed;
  targetMousPos.y += (touch.y - prevMousPos.y) * SwipMoveSpeed;
  prevMousPos = touch;
  if (engine::Camera* cam = StageCamera())
    targetBurnerPos =
        cam->ScreenToWorldPoint(Vector3(targetMousPos.x, targetMousPos.y, MousePositionOffsetZ));
  MousePainter::PaintPosition = targetMousPos;
  // The share of the gap closed each frame: 0.8 at speed 1, and capped at 1 from speed 1.25 up so
  // the burner never passes its target.
  float f = std::min(1.0f, 0.8f * SwipMoveSpeed);
  Vector3 pos = transform().position();
  transform().SetPosition(pos + (targetBurnerPos - pos) * f);

  bool onFood = MousePainter::HitBurnObject;
  // Effects switch only when the state changes. Leaving the food gives 2 and coming back gives 1,
  // so each return plays the hit attack again.
  if (HitBurnObjectState == 1) {
    if (!onFood) {
      HitBurnObjectState = 2;
      SetEffect(SparkEffect, false);
      SetEffect(SmokeEffect, false);
    }
  } else if (onFood) {
    HitBurnObjectState = 1;
    SetEffect(SparkEffect, true);
    SetEffect(SmokeEffect, true);
    if (sound) sound->PlaySound_FLAME_HIT_attack();
  } else if (HitBurnObjectState == 0) {
    HitBurnObjectState = 2;
  }
  if (onFood && sound) sound->PlaySound_FLAME_HIT_loop();
  // The counter covers held frames only and is not reset between touches; a puff can fall due at
  // 15, 30, 45 and so on.
  if (numberOfFrames_1 % 15 == 0 && MousePainter::HitGriddle) SmokePuff();
}

void Burner::SmokePuff() {
  if (!SmokePuffPref) return;
  GameObject* puff = engine::Instantiate(SmokePuffPref, transform().position(), engine::Identity(),
                                         transform().parent());
  if (!puff) return;
  puff->SetActive(true);
  float duration = engine::Random::Range(2.0f, 4.0f);
  if (auto* ps = puff->GetComponent<engine::ParticleSystem>()) {
    ps->main.duration = duration;
    ps->main.loop = false;
    ps->Play();
  }
  // A puff of 3 seconds is destroyed after 5, which leaves its last particles two more seconds.
  engine::Destroy(puff, duration + 2.0f);
}

engine::Task Burner::ReturnToRest() {
  while (!Touched && glm::length(transform().localPosition() - InitialPos) > 0.01f) {
    // At 60 frames a second this closes about 0.083 of the gap per frame; the clamp stops a frame
    // longer than 0.2 seconds from overshooting.
    float f = engine::Mathf::Clamp01(5 * engine::Time::smoothDeltaTime());
    Vector3 p = transform().localPosition();
    transform().SetLocalPosition(p + (InitialPos - p) * f);
    co_await engine::NextFrame();
  }
}

}  // namespace ember
