/*
 * Turns touch events into the motion of a knife and reports its cuts. CutEvent drives it: a press
 * tilts, lowers and then chops in a loop, a move slides the knife within its board limits, and a
 * release raises it. One handle, cutSequence, stands for the current animation, so each new
 * animation kills the old one first. A coroutine beside it repeats the sound and haptic.
 * StartLevel ties the knife to a stage and must come before cuts can be counted; the stage's
 * OnCutMax event leads to FinishLevel, which raises the knife and drops the listener.
 */
#include "minigames/cutting_food/knife.h"

#include <algorithm>

#include "flow/data.h"
#include "flow/global.h"
#include "flow/sound_manager.h"
#include "minigames/common/mini_game_ui_canvas.h"
#include "minigames/cutting_food/game_stage.h"
#include "minigames/cutting_food/tap_slide.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/tween/tween_all.h"
#include "platform/engine/ui/image.h"
#include "progression/item_family.h"
#include "progression/store.h"

namespace ember::MiniGame::CutFood {

using engine::Vector3;

void Knife::SetIsLock(bool lock) {
  isLock_ = lock;
  // Unlocking starts nothing: the knife stays raised until the next press.
  if (lock) UpKnifeAnimation();
}

void Knife::Awake() {
  // StartLevel puts the knife back here, so this is read before anything can move it.
  initPos = transform().localPosition();
  knifeCollider = GetComponentInChildren<engine::BoxCollider>(true);
  SwapModel();
}

void Knife::SwapModel() {
  std::string item = Store::getSelectedItem(ItemFamily::kKitchenKnifes);
  const engine::Template* model =
      item.empty() ? nullptr : engine::Resources::LoadTemplate("CutFood/" + item);
  engine::GameObject* holder = gameObject()->Find("Model");
  if (!model || !holder) return;  // the template's own knife stays
  // The old model is fetched before the new one joins the holder, and lends it its exact place and
  // rotation. With no child, the holder's own are used.
  engine::GameObject* old = holder->GetChild(0);
  Vector3 position = old ? old->transform().position() : holder->transform().position();
  engine::Quaternion rotation = old ? old->transform().rotation() : holder->transform().rotation();
  engine::Instantiate(model, position, rotation, &holder->transform());
  if (old) {  // the knife is still waking: the old model goes at the end of the frame
    old->SetActive(false);
    engine::Destroy(old);
  }
}

void Knife::Start() {
  if (!touchEvent) return;
  // The listener holds a Ref and tests it, so an event arriving after the knife is gone does
  // nothing.
  engine::Ref<Knife> self(this);
  touchListener_ = touchEvent->OnTouchEvent.AddListener([self](TouchInfo info) {
    if (self) self->CutEvent(info);
  });
}

void Knife::OnDestroy() {
  if (touchEvent && touchListener_) touchEvent->OnTouchEvent.RemoveListener(touchListener_);
  if (listened_ && cutMaxListener_) listened_->OnCutMax.RemoveListener(cutMaxListener_);
  cutSequence.Kill();
}

void Knife::OnApplicationPause(bool paused) {
  // A chop that was running when the app paused ends on return; the player has to press again.
  if (!paused) UpKnifeAnimation();
}

void Knife::StartLevel(GameStage* stage) {
  activeStage = stage;
  if (progress) progress->SetFillAmount(0);
  transform().SetLocalPosition(initPos);
  UpKnifeAnimation();
  // The listener must leave the previous stage before listened_ is overwritten, or that stage
  // could still finish this knife. An id of 0 means nothing is attached, and a null stage leaves
  // it so.
  if (listened_ && cutMaxListener_) listened_->OnCutMax.RemoveListener(cutMaxListener_);
  listened_ = stage;
  cutMaxListener_ = 0;
  if (!stage) return;
  engine::Ref<Knife> self(this);
  cutMaxListener_ = stage->OnCutMax.AddListener([self] {
    if (self) self->FinishLevel();
  });
}

void Knife::FinishLevel() {
  // activeStage stays set here, so CutEvent can still see that the stage is finished and ignore
  // touches.
  if (listened_ && cutMaxListener_) listened_->OnCutMax.RemoveListener(cutMaxListener_);
  cutMaxListener_ = 0;
  listened_ = nullptr;
  UpKnifeAnimation();
}

Vector3 Knife::PointerPosition() const {
  if (!touchEvent) return Vector3(0);
  return touchEvent->isEditor ? touchEvent->GetMousePosition() : touchEvent->GetTouchPosition();
}

void Knife::CutEvent(TouchInfo info) {
  if ((activeStage && activeStage->IsFinish()) || isLock_) return;
  if (info == TouchInfo::Ended) {
    UpKnifeAnimation();
    lastPos = PointerPosition();
  } else if (info == TouchInfo::Moved) {
    Moving(PointerPosition());
    // The first move after a cut or a miss starts the countdown, and later moves do not restart
    // it. The countdown steps once per CutEvent call, this one included: 50 becomes 49 at once,
    // and the 50th call without a cut reports the miss.
    if (!knifeDown) {
      knifeDown = true;
      delayCheckHit = kMissFrames;
    }
  } else if (info == TouchInfo::Began) {
    if (tapSlide && tapSlide->IsShow()) tapSlide->Hide();
    beforePos = PointerPosition();
    CutAnimation();
  }
  if (delayCheckHit > 0) --delayCheckHit;
  // AddCut clears knifeDown, so a countdown still running after a cut reaches 0 without a
  // reaction.
  if (knifeDown && delayCheckHit == 0) {
    ShowReaction(1);
    knifeDown = false;
  }
}

void Knife::Moving(Vector3 p) {
  // A zero beforePos means no press has been recorded, so there is no point to measure travel
  // from.
  if (beforePos == Vector3(0) || (activeStage && activeStage->IsFinish())) return;
  float dpi = std::max(world().screen().dpi, 1.0f);
  Vector3 local = transform().localPosition();
  // Pixels become inches, then board units. With the default speed, 80 pixels at 160 dpi are 0.5
  // inch, or 2.5 units, taking x from -17.5 to -15. The height read above is written back
  // unchanged, since the animation owns it.
  local.x = std::clamp(local.x + (p.x - beforePos.x) / dpi * moveSpeed, minXPos, maxXPos);
  local.z = std::clamp(local.z + (p.y - beforePos.y) / dpi * moveSpeed, minZPos, maxZPos);
  transform().SetLocalPosition(local);
  // Updated even when the knife is held at a limit, so it follows at once when the finger turns
  // back.
  beforePos = p;
}

void Knife::CutAnimation() {
  cutSequence.Kill();
  // With no earlier release the two points are equal, so the first press gets no tilt step.
  if (lastPos == Vector3(0)) lastPos = beforePos;
  engine::Sequence seq = engine::DOTween::Sequence();
  Vector3 e = transform().localEulerAngles();
  if (beforePos.x < lastPos.x)
    seq.Append(
        engine::DOLocalRotate(transform(), Vector3(e.x, leftTilt, e.z), tolitRotateDuration));
  else if (beforePos.x > lastPos.x)
    seq.Append(
        engine::DOLocalRotate(transform(), Vector3(e.x, rightTilt, e.z), tolitRotateDuration));
  // A press that arrives without a release before it would otherwise leave two sound loops
  // running.
  StopChopLoop();
  hapticLoop = StartCoroutine(ChopLoop());
  seq.Append(engine::DOLocalMoveY(transform(), downCutPos, knifeDownDuration)
                 .SetEase(engine::Ease::Linear));
  engine::Ref<Knife> self(this);
  // Chopping waits until the knife is down. With the default times a tilted press takes 0.2 s to
  // turn and 0.2 s to lower, and the blade goes live after another 0.2 s upstroke.
  seq.AppendCallback([self] {
    if (self) self->StartChopping();
  });
  seq.SetLink(gameObject());
  cutSequence = seq;
}

void Knife::StartChopping() {
  // Read after the tilt has ended, so both strokes keep that yaw and change just the roll.
  Vector3 e = transform().localEulerAngles();
  engine::Ref<Knife> self(this);
  engine::Sequence loop = engine::DOTween::Sequence();
  loop.AppendCallback([self] {
    if (self) self->SetBlade(false);
  });
  loop.Append(engine::DOLocalRotate(transform(), Vector3(e.x, e.y, upCutRotate), cutDuration));
  loop.AppendCallback([self] {
    if (self) self->SetBlade(true);
  });
  loop.Append(engine::DOLocalRotate(transform(), Vector3(e.x, e.y, downCutRotate), cutDuration));
  loop.SetLoops(-1);
  loop.SetLink(gameObject());
  // The lowering sequence ends with the callback that calls this, so its handle can be replaced
  // without a kill. From here on, killing cutSequence stops the endless loop.
  cutSequence = loop;
}

void Knife::UpKnifeAnimation() {
  cutSequence.Kill();
  // The kill may land in the middle of a downstroke, with the trigger on; it must not cut on the
  // way up.
  SetBlade(false);
  Vector3 e = transform().localEulerAngles();
  engine::Sequence seq = engine::DOTween::Sequence();
  seq.Append(
      engine::DOLocalMoveY(transform(), upCutPos, knifeDownDuration).SetEase(engine::Ease::Linear));
  seq.Append(engine::DOLocalRotate(transform(), Vector3(e.x, e.y, upCutRotate), cutDuration));
  seq.SetLink(gameObject());
  cutSequence = seq;
  StopChopLoop();
}

void Knife::SetBlade(bool on) {
  if (!knifeCollider) return;
  // Counting just the change from off to on keeps a repeated call from adding a pass.
  if (on && !knifeCollider->enabled()) ++cutPass_;
  knifeCollider->SetEnabled(on);
}

engine::Task Knife::ChopLoop() {
  // The loop also ends by itself on a finished stage or a lock, at its next wake-up. Sound and
  // vibration each obey their own switch.
  while (!(activeStage && activeStage->IsFinish()) && !isLock_) {
    if (se && Global::_isSoundOn) se->Play();
    if (Data::isVibrationOn() && cutHaptic != services::HapticKind::None)
      services::HapticsService::Get().Play(cutHaptic);
    co_await engine::Seconds(hapticDuration);
  }
}

void Knife::StopChopLoop() {
  if (hapticLoop) StopCoroutine(hapticLoop);
  hapticLoop = {};
}

void Knife::AddCut() {
  // The stage keeps the count and returns the fill for the bar; without a stage the bar goes to 0.
  float share = activeStage ? activeStage->AddCut() : 0;
  if (progress) progress->SetFillAmount(share);
  if (SoundManager::instance) SoundManager::instance->PlaySound_CUT_slice();
  ShowReaction(0);
  knifeDown = false;
}

void Knife::ShowReaction(int type) const {
  if (MiniGameUICanvas* display = MiniGameUICanvas::instance.get()) {
    Vector3 at = ReactionPoint();
    display->AddGoodEmotionDelay(type, at, at);
  }
}

Vector3 Knife::ReactionPoint() const {
  engine::Camera* cam = view ? view.get() : engine::Camera::main();
  // Without a camera or a slice point the reaction falls back to the screen origin.
  if (!cam || !slicePoint) return Vector3(0);
  return cam->WorldToScreenPoint(slicePoint->transform().position()) + Vector3(0, 40, 0);
}

}  // namespace ember::MiniGame::CutFood
