/*
 * Carries a seasoning tool through a touch. SeasoningTool::Update compares the stage's
 * PlayAreaTouched with its own Touched flag to begin, continue or end the touch, and the grinder
 * and bottle supply tilt, height, portions and sounds through overridden hooks. Drag moves the
 * tool and counts Remaining down from Total, passing both to GameManager for the bar. Start must
 * run first, because it scales Total and records the rest pose.
 */
#include "grill/seasoning_tool.h"

#include "config/data_config.h"
#include "flow/sound_manager.h"
#include "grill/game_manager.h"
#include "grill/grill_rules.h"
#include "grill/msg_cloud.h"
#include "grill/stage_camera.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/physics/rigidbody.h"
#include "platform/engine/render/camera.h"

namespace ember {

using engine::GameObject;
using engine::Vector3;

const char* SpiceTypeName(spiceType type) {
  static const char* const kNames[] = {
      "Cheese",    "Demiglace", "Garlic",       "Ketchup",    "Maple_Syrup", "Mayonnaise",
      "Mushroom",  "Mustard",   "Nut",          "Olive_Oil",  "Parsley",     "Pepper",
      "Red_Chili", "Salt",      "Green_Papper", "Red_Pepper", "Treasure"};
  int i = static_cast<int>(type);
  // The names stand in the order of spiceType; a new value needs its name at the same position and
  // a higher limit here. Values outside the range give an empty string.
  return i >= 0 && i < 17 ? kNames[i] : "";
}

void SpiceType::OnEnable() {
  if (msgCloud::instance)
    msgCloud::instance->setMessage(grill::SeasoningAnnouncement(SpiceTypeName(type)));
}

// --- shared drag ---

void SeasoningTool::Start() {
  ProcessSpeed = std::max(DataConfig::Get_ProcessSpeed_SeasoningProcess(), 0.5f);
  Total = grill::SeasoningTotal(Total, ProcessSpeed);
  Remaining = Total;
  InitialPos = transform().localPosition();
  InitialRotation = transform().rotation();
  if (auto* spice = GetComponent<SpiceType>()) Type = SpiceTypeName(spice->type);
  OnToolStart();
}

void SeasoningTool::Update() {
  if (GameManager::PlayAreaTouched) {
    if (!Touched) TouchDown();
    Drag();
  } else if (Touched) {
    Release();
  }
  if (!Touched) return;
  // Counted after Drag, so the first touched frame drags at 0 and a DelayPuff of 20 lets the first
  // portion go in the 21st frame at the earliest.
  ++TouchedTime;
  if (TouchedTime % 10 == 0 && GameManager::instance) GameManager::instance->HapticSeasoning();
  EveryTouchedFrame();
}

void SeasoningTool::TouchDown() {
  TouchedTime = 0;
  InitialPosTypeB = Vector3(0);
  InitialPosTypeBSet = false;
  Touched = true;
  // Negative when the camera is above the tool: a rest height of 1 and a camera height of 10 give
  // -9. The signs in Drag depend on this.
  float depth = InitialPos.y;
  if (engine::Camera* cam = StageCamera()) depth -= cam->transform().position().y;
  Vector3 touch = engine::Input::mousePosition();
  prevMousPos = targetMousPos = Vector3(touch.x, touch.y, depth);
  transform().SetRotation(engine::Euler(TiltEuler()));
  if (GameManager::instance) GameManager::instance->HapticSeasoning();
  OnTouchDown();
}

void SeasoningTool::Drag() {
  SwipMoveSpeed = DataConfig::Get_SwipMoveSpeed_SeasoningProcess();
  Vector3 touch = engine::Input::mousePosition();
  targetMousPos.x += (touch.x - prevMousPos.x) * SwipMoveSpeed;
  targetMousPos.y += (touch.y - prevMousPos.y) * SwipMoveSpeed;
  prevMousPos = Vector3(touch.x, touch.y, prevMousPos.z);
  if (engine::Camera* cam = StageCamera()) targetPos = cam->ScreenToWorldPoint(targetMousPos);

  // The depth lies behind the camera, so the world point is mirrored: the
  // minus signs below turn it back into the finger's direction.
  float f = std::min(1.0f, 0.8f * SwipMoveSpeed);
  float tx, tz;
  if (DataConfig::Get_Burner_PositionType_SeasoningProcess() == 1) {
    // The first frame of a touch sets the anchor, so tx starts at 0 and tz at DragPosOffset.y,
    // -1.5 by default, wherever the finger came down.
    if (!InitialPosTypeBSet) {
      InitialPosTypeB = Vector3(-targetPos.x, 4, -targetPos.z - DragPosOffset.y);
      InitialPosTypeBSet = true;
    }
    tx = -targetPos.x - InitialPosTypeB.x;
    tz = -targetPos.z - InitialPosTypeB.z;
  } else {
    tx = DragPosOffset.x - targetPos.x;
    tz = DragPosOffset.y - targetPos.z - 3;
  }
  Vector3 p = transform().localPosition();
  // Closes the share f of the gap per frame: at speed 1 that is 0.8, so a gap of 1 shrinks to 0.2
  // and then 0.04. The cap at 1, reached at speed 1.25, prevents overshooting. The height is set
  // at once.
  transform().SetLocalPosition(Vector3(p.x + (tx - p.x) * f, RestHeight(), p.z + (tz - p.z) * f));

  if (Remaining > 0 && TouchedTime >= DelayPuff && PortionFrame()) {
    // Counted down even if ReleasePortion finds no template, so the bar still moves on and
    // OnEmptied still comes, once, at 0.
    --Remaining;
    ReleasePortion();
    if (GameManager::instance) GameManager::instance->Stage2UpdatePRBar(Total, Remaining);
    if (Remaining == 0) OnEmptied();
  }
}

void SeasoningTool::Release() {
  // Has to be false before ReturnToRest starts, whose loop runs only without a touch; a new touch
  // ends it, so it does not pull against Drag.
  Touched = false;
  transform().SetRotation(InitialRotation);
  StartCoroutine(ReturnToRest());
  OnRelease();
}

engine::Task SeasoningTool::ReturnToRest() {
  while (!Touched && glm::length(transform().localPosition() - InitialPos) > 0.01f) {
    float f = engine::Mathf::Clamp01(5 * engine::Time::smoothDeltaTime());
    Vector3 p = transform().localPosition();
    transform().SetLocalPosition(p + (InitialPos - p) * f);
    co_await engine::NextFrame();
  }
}

namespace {

// A portion that falls on its own from where it was let go.
void FallFreely(GameObject* go) {
  if (!go) return;
  go->SetActive(true);
  if (auto* body = go->GetComponent<engine::Rigidbody>()) {
    body->SetIsKinematic(false);
    body->SetUseGravity(true);
  }
}

}  // namespace

// --- grinder ---

Vector3 NutGrinder::TiltEuler() const {
  return nutType == NutType::Normal ? Vector3(20, 0, 0) : Vector3(210, 0, 0);
}

const engine::Template* NutGrinder::RandomPref() const {
  if (NutPrefs.empty()) return nullptr;
  return NutPrefs[engine::Random::Range(0, static_cast<int>(NutPrefs.size()))];
}

void NutGrinder::OnToolStart() {
  // PortionFrame divides by this, so zero must not reach it.
  if (DelayPerDrop < 1) DelayPerDrop = 1;
  if (nutType != NutType::Reverse) return;
  // A Reverse grinder shows 30 granules through its glass.
  for (int i = 0; i < 30; ++i) {
    const engine::Template* pref = RandomPref();
    if (!pref) break;
    GameObject* nut = engine::Instantiate(pref, &transform());
    Vector3 p = nut->transform().localPosition();
    nut->transform().SetLocalPosition(
        p + Vector3(engine::Random::Range(-0.1f, 0.1f), 0, engine::Random::Range(-0.1f, 0.1f)));
    nut->transform().SetLocalRotation(engine::Identity());
    // Held still and without collisions, the granules ride along in the glass instead of falling
    // out.
    if (auto* body = nut->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
    if (auto* collider = nut->GetComponent<engine::Collider>()) collider->SetEnabled(false);
    NutPool.emplace_back(nut);
  }
}

void NutGrinder::ReleasePortion() {
  const engine::Template* pref = RandomPref();
  if (!pref) return;
  Vector3 at = transform().position() +
               Vector3(engine::Random::Range(-0.3f, 0.3f), 0, engine::Random::Range(-0.3f, 0.3f));
  // The tool's parent takes the granule, so it does not follow the tool while it falls.
  FallFreely(engine::Instantiate(pref, at, engine::Identity(), transform().parent()));
}

void NutGrinder::OnEmptied() {
  for (auto& nut : NutPool) engine::Destroy(nut.get());
  NutPool.clear();
  if (Contents) engine::Destroy(Contents.get());
}

void NutGrinder::EveryTouchedFrame() {
  transform().Rotate(Vector3(0, -1, 0));
}

void NutGrinder::OnTouchDown() {
  StartCoroutine(StartLoopLater());
}

engine::Task NutGrinder::StartLoopLater() {
  co_await engine::Seconds(0.3);
  // A finger lifted during the wait has already had its stop call; starting the loop now would
  // leave it running.
  if (!Touched || !SoundManager::instance) co_return;
  if (Type == "Pepper")
    SoundManager::instance->PlaySound_SEASONING_PEPPER_loop();
  else
    SoundManager::instance->PlaySound_SEASONING_SOLT_loop();
}

void NutGrinder::OnRelease() {
  if (!SoundManager::instance) return;
  // The same test as in StartLoopLater, so that the loop stopped is the one started; a tool
  // without SpiceType has an empty Type and takes the second branch.
  if (Type == "Pepper")
    SoundManager::instance->StopSound_SEASONING_PEPPER_loop();
  else
    SoundManager::instance->StopSound_SEASONING_SOLT_loop();
}

// --- bottle ---

void KetchupBottle::ReleasePortion() {
  if (!SaucePref) return;
  FallFreely(engine::Instantiate(SaucePref, transform().position(), engine::Identity(),
                                 transform().parent()));
}

void KetchupBottle::OnTouchDown() {
  StartCoroutine(SaucesSounds());
}

engine::Task KetchupBottle::SaucesSounds() {
  co_await engine::Seconds(0.3);
  if (Touched && SoundManager::instance)
    SoundManager::instance->PlaySound_SEASONING_KETCHUP_attack();
  // The loop is due 1.5 seconds after the touch, so a lift after 1 second leaves the attack sound
  // without a loop.
  co_await engine::Seconds(1.2);
  if (Touched && SoundManager::instance) SoundManager::instance->PlaySound_SEASONING_KETCHUP_loop();
}

void KetchupBottle::OnRelease() {
  if (!SoundManager::instance) return;
  // Both are stopped because the finger may lift during either.
  SoundManager::instance->StopSound_SEASONING_KETCHUP_loop();
  SoundManager::instance->StopSound_SEASONING_KETCHUP_attack();
}

}  // namespace ember
