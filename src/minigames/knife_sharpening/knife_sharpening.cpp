/*
 * Turns a held finger into strokes of a blade along a stone. Update chooses a path each frame:
 * Press starts the move down, Back sends the knife home, and Stroke follows the finger once the
 * arrival callback has set isReady. Stroke turns the finger's x into a share from 0 to 1 that
 * places the blade, while the pixels travelled add up in curDistanceMoved and drive the bar, the
 * dirt and the finish. Both moves go through StartMove, which keeps the running coroutine in
 * corMoveToPos.
 */
#include "minigames/knife_sharpening/knife_sharpening.h"

#include <algorithm>
#include <cmath>

#include "flow/global.h"
#include "flow/handle_vibrations.h"
#include "flow/sound_manager.h"
#include "minigames/common/mini_game_ui_canvas.h"
#include "minigames/knife_sharpening/knife_sharpening_scene.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/ui/event_system.h"

namespace ember {

using engine::Vector3;

// With 720 pixels to a stroke begun at x 900, a finger at 540 gives 0.5, and one to the right of
// 900 gives 0.
float KnifeSharpening::StrokeShare(float fingerX) const {
  if (DistanceTouch <= 0) return 0;
  return engine::Mathf::Clamp01((prevTouchMove.x - fingerX) / DistanceTouch);
}

float KnifeSharpening::Progress() const {
  return TargetDistanceMove > 0 ? std::min(curDistanceMoved / TargetDistanceMove, 1.0f) : 0;
}

void KnifeSharpening::Start() {
  initPos = transform().localPosition();
  if (!source) source = GetComponent<engine::AudioSource>();
  if (source && !GrillstoneSFXs.empty()) {
    source->clip =
        GrillstoneSFXs[engine::Random::Range(0, static_cast<int>(GrillstoneSFXs.size()))];
    source->loop = true;
  }
  DistanceTouch = static_cast<float>(engine::Screen::width()) / 3 * 2;
  int strokes = KnifeSharpeningScene::instance
                    ? KnifeSharpeningScene::instance->SharpeningTimesToComplete
                    : 10;
  // On a screen 1080 pixels wide a stroke is 720 pixels, so 10 strokes ask for 7200.
  TargetDistanceMove = DistanceTouch * static_cast<float>(strokes);
  // The blade gets its own material: the same look with a dirty picture over it.
  if (MeshRendererKnife && MeshRendererKnife->material()) {
    // The copy lets the dirt fade without changing the material the renderer came with.
    matKnife = std::make_shared<engine::Material>(*MeshRendererKnife->material());
    if (!TextureDirties.empty())
      matKnife->SetTexture(
          "_MainTex",
          TextureDirties[engine::Random::Range(0, static_cast<int>(TextureDirties.size()))]);
    matKnife->SetFloat("_AlphaTex", 1);
    MeshRendererKnife->SetMaterial(matKnife);
  }
  if (VFX_Sharpen) VFX_Sharpen->SetActive(false);
  if (VFX_Blick) VFX_Blick->SetActive(false);
}

void KnifeSharpening::Update() {
  const auto& input = engine::Input::State();
  bool pressedNow = input.GetMouseButtonDown(0) && !TouchStartedOverUI();
  if (pressedNow && !isPressed && !isFinished) {
    Press();
  } else if ((isPressed && input.GetMouseButtonUp(0)) || isFinished) {
    Back();
  } else if (isReady) {
    Stroke(input.mousePosition());
  }
}

void KnifeSharpening::Press() {
  StartMove(
      startPos,
      [this] {
        // On the stone: strokes count from where the finger is now.
        isFirstTouch = true;
        isReady = true;
        prevTouchPos = prevTouchMove = engine::Input::State().mousePosition();
        if (Global::_isVibrationOn) Global::VibrationHaptic(5);
        if (SoundManager::instance) SoundManager::instance->PlaySound_KNIFE_touch();
      },
      kDownSpeed);
  isPressed = true;
}

void KnifeSharpening::Back() {
  StopSparks();
  if (HandleVibrations::instance) HandleVibrations::instance->IsStart = false;
  // Once sharp this runs every frame; the knife keeps heading home.
  if (isPressed || isReady || !corMoveToPos) StartMove(initPos, nullptr, kBackSpeed);
  isPressed = false;
  isReady = false;
}

void KnifeSharpening::StopSparks() {
  if (source && source->isPlaying()) source->Stop();
  if (VFX_Sharpen && VFX_Sharpen->activeSelf()) VFX_Sharpen->SetActive(false);
  sparks_ = false;
}

void KnifeSharpening::Stroke(Vector3 finger) {
  float s = StrokeShare(finger.x);
  float previous = prevPercent;
  float now = engine::Time::time();
  // The share is clamped, so a finger moving on beyond an end of the stone also counts as standing
  // still.
  if (s == previous) {
    // The blade stands still: after a short while the sparks and the sound stop.
    if (sparks_ && now - stillSince_ > kStillSeconds) StopSparks();
    if (HandleVibrations::instance) HandleVibrations::instance->IsStart = false;
  } else {
    stillSince_ = now;
    isFirstTouch = false;
    if (source && !source->isPlaying() && Global::_isSoundOn) source->Play();
    if (VFX_Sharpen && !VFX_Sharpen->activeSelf()) VFX_Sharpen->SetActive(true);
    sparks_ = true;
    if (HandleVibrations::instance) HandleVibrations::instance->StartVibration(kVibrationEvery);
  }
  prevPercent = s;

  if (s == 0 || s == 1) {
    // At or past an end of the stone: the stroke starts again from here.
    if (!isFirstTouch) PopUp(1, finger);
    // The new reference keeps the share at 1 under this finger, so the blade reacts as soon as the
    // finger turns back. With 720 pixels a stroke and the finger at 100, the reference becomes
    // 820, and moving to 136 gives 0.95.
    if (s == 1)
      prevTouchMove = Vector3(finger.x + DistanceTouch, finger.y, finger.z);
    else
      prevTouchMove = finger;
  } else {
    // Travel counts in both directions: from 600 to 570 and back adds 60 pixels. Frames whose
    // share is 0 or 1 add nothing.
    curDistanceMoved += std::abs(finger.x - prevTouchPos.x);
    float progress = Progress();
    if (progress >= 1 && !isFinished) {
      // Set before the callback, this keeps the finish from running twice and sends the next
      // Update to Back.
      isFinished = true;
      if (VFX_Blick) VFX_Blick->SetActive(true);
      if (SoundManager::instance) SoundManager::instance->PlaySound_KNIFE_shine();
      if (onFinished) onFinished();
    }
    if (KnifeSharpeningUI::instance) KnifeSharpeningUI::instance->UpdatePRBar(progress);
    if (matKnife) matKnife->SetFloat("_AlphaTex", 1 - progress);
    if (s != previous) PopUp(0, finger);
  }
  // Half a stroke puts x at -8.42 - 0.6175 = -9.0375. The landing move has ended by now, since its
  // arrival is what sets isReady, so nothing else moves the knife.
  transform().SetLocalPosition(
      Vector3(startPos.x - Burner_KnifeSharpening_DistanceMove * s, startPos.y, startPos.z));
  prevTouchPos = finger;
}

void KnifeSharpening::PopUp(int type, Vector3 finger) {
  if (!KnifeSharpeningUI::instance) return;
  Vector3 at = finger + Vector3(0, kPopUpRaise, 0);
  KnifeSharpeningUI::instance->AddGoodEmotionDelay(type, at, at);
}

void KnifeSharpening::StartMove(Vector3 target, std::function<void()> onArrive, float speed) {
  // Stopping the old move also drops its onArrive, so a finger lifted before the knife lands
  // leaves isReady false.
  if (corMoveToPos) StopCoroutine(corMoveToPos);
  corMoveToPos = StartCoroutine(MoveToPos(target, std::move(onArrive), speed));
}

engine::Task KnifeSharpening::MoveToPos(Vector3 target, std::function<void()> onArrive,
                                        float speed) {
  for (;;) {
    Vector3 p = transform().localPosition();
    if (engine::Vec3::Distance(p, target) <= 0.01f) break;
    // Each frame covers a share of what is left, at speed 25 and 0.02 s half of it. The clamp
    // makes a very long frame land on the target instead of beyond it.
    float step = engine::Mathf::Clamp01(engine::Time::smoothDeltaTime() * speed);
    transform().SetLocalPosition(p + (target - p) * step);
    co_await engine::NextFrame();
  }
  transform().SetLocalPosition(target);
  // Cleared before the callback, so that a move started from there would keep its own handle.
  corMoveToPos = {};
  if (onArrive) onArrive();
}

}  // namespace ember
