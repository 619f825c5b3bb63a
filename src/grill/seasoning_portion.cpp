/*
 * Decides what becomes of a portion after a tool lets it go. A granule freezes at its first
 * contact with a tagged surface, while a sauce drop is replaced by a splat. Granules, and drops
 * that touched the food, pass their landing point to GameManager in screen coordinates. Portions
 * that hit nothing suitable are destroyed once their local y falls below -3.
 */
#include "grill/seasoning_portion.h"

#include "grill/game_manager.h"
#include "grill/stage_camera.h"
#include "platform/engine/anim/animator.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/physics/rigidbody.h"
#include "platform/engine/render/camera.h"

namespace ember {

using engine::GameObject;
using engine::Vector3;

namespace {

void ReportLanding(const Vector3& worldPoint) {
  engine::Camera* cam = StageCamera();
  if (!cam || !GameManager::instance) return;
  GameManager::instance->AddGoodEmotionDelay(cam->WorldToScreenPoint(worldPoint));
}

void MakeKinematic(GameObject* go) {
  if (auto* body = go->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
}

}  // namespace

void Nut::Awake() {
  float s = engine::Random::Range(0.7f, 1.0f);
  transform().SetLocalScale(transform().localScale() * s);
}

void Nut::Update() {
  if (transform().localPosition().y < -3) engine::Destroy(gameObject());
}

void Nut::OnCollisionEnter(const engine::Collision& collision) {
  if (landed) return;
  GameObject* other = collision.gameObject;
  if (!other) return;
  if (!other->CompareTag("CookedFood") && !other->CompareTag("Plate") &&
      !other->CompareTag("Table"))
    return;
  landed = true;
  MakeKinematic(gameObject());
  ReportLanding(transform().position());
}

void Ketchup::Update() {
  ++lifeTime;
  if (transform().localPosition().y < -3) engine::Destroy(gameObject());
}

void Ketchup::OnTriggerEnter(engine::Collider* other) {
  if (!other || splatting_) return;
  GameObject* go = other->gameObject();
  // Noted before the tests below, because a drop can touch the food while it is still too young or
  // too high to splat.
  if (go->CompareTag("CookedFood")) addEmotion = true;
  if (go->CompareTag("Ketchup") || lifeTime <= 12 || transform().position().y >= 2) return;
  // Set before the coroutine starts, so that triggers arriving during its wait cannot start a
  // second splat.
  splatting_ = true;
  StartCoroutine(Splat());
}

engine::Task Ketchup::Splat() {
  MakeKinematic(gameObject());
  co_await engine::Seconds(0.001);
  if (Ketchup2Pref) {
    GameObject* splat = engine::Instantiate(Ketchup2Pref, transform().position(),
                                            engine::Identity(), transform().parent());
    splat->SetActive(true);
    MakeKinematic(splat);
    // The upper bound is exclusive, as NutGrinder::RandomPref relies on too, so the states run
    // from Ketchup01 to Ketchup04.
    if (auto* anim = splat->GetComponent<engine::Animator>())
      anim->Play(engine::Str("Ketchup0", engine::Random::Range(1, 5)));
    if (addEmotion) ReportLanding(splat->transform().position());
  }
  engine::Destroy(gameObject());
}

}  // namespace ember
