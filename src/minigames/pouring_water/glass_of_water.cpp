/*
 * Runs a pitcher that pours for as long as a finger holds it, and judges how full the glass got.
 * Press starts two coroutines, Rise for the height and Pour for the tilt and the water, while
 * Update moves the pivot sideways; Lift stops the stream and starts Return. The coroutines watch
 * isPressed, and totalTime outlives a release, so a later press goes on with the water that is
 * left. PourStep calls Finish when the glass is full or the pitcher empty, and Verdict then either
 * offers a retry or hands the process back.
 */
#include "minigames/pouring_water/glass_of_water.h"

#include <cmath>

#include "config/data_config.h"
#include "flow/global.h"
#include "flow/process_manager.h"
#include "flow/sound_manager.h"
#include "minigames/common/start_hint.h"
#include "minigames/common/touch_event.h"
#include "minigames/pouring_water/water_mat.h"
#include "platform/engine/fx/particle_system.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/image.h"
#include "progression/ui_mask.h"
#include "services/sdk_analytics.h"

namespace ember {

using engine::Vector3;

namespace {

// Turns `from` towards `to` by at most `maxDegrees`.
engine::Quaternion RotateTowards(engine::Quaternion from, engine::Quaternion to, float maxDegrees) {
  float angle = engine::Angle(from, to);
  // This also covers two equal rotations, where the division below would be by zero. For 9 degrees
  // apart and a limit of 1.8, the Slerp share is 0.2.
  if (angle <= maxDegrees) return to;
  return engine::Slerp(from, to, maxDegrees / angle);
}

// The tilt of the pivot after `poured` of the pitcher's water has gone: from
// 46.5 degrees short of level at the start to 20 past it when empty.
Vector3 PourTilt(float poured) {
  // Half poured gives 33.25 - 46.5 = -13.25 degrees.
  return {poured * 66.5f - 46.5f, 270, -90};
}

bool PointerDown() {
  const auto& input = engine::Input::State();
  if (!input.GetMouseButtonDown(0)) return false;
  return !TouchStartedOverUI();
}

}  // namespace

void GlassOfWater::Awake() {
  instance = this;
  start_hint::HideIfLearnt(ProcessType::PouringWater, PouringWaterGroup.get());
  // The glass stands at one of three places, the pitcher beside it.
  GlassPosIndex = engine::Random::Range(0, 3);
  if (gameObject()->parent()) Pivot().SetLocalPosition(kPivotPositions[GlassPosIndex]);
}

void GlassOfWater::OnDestroy() {
  // Cleared only while it still points here, so a successor that has already registered itself
  // stays registered.
  if (instance.get() == this) instance = nullptr;
  if (SoundManager::instance) SoundManager::instance->StopSound_WATER_POUR_loop();
  // The stream was moved to the scene root at start: it goes with the process.
  if (Stream) engine::Destroy(Stream->gameObject());
}

engine::Transform& GlassOfWater::Pivot() const {
  return *transform().parent();
}

void GlassOfWater::Start() {
  engine::Transform& pivot = Pivot();
  if (Stream) {
    // The stream stays upright whatever the pitcher's tilt.
    distanceVFXStream = Stream->transform().position() - pivot.position();
    Stream->transform().SetParent(nullptr, true);
    Stream->Stop(true, true);
  }
  if (!point) point = gameObject()->Find("point");
  waterMat = GetComponent<WaterMat>();
  // Awake has already put the pivot at its chosen place, so this is the spot Return goes back to.
  initPos = pivot.localPosition();
  if (cam) camZ = transform().position().z - cam->transform().position().z;
  if (PRBarGroup) {
    PRBarGroup->SetActive(true);
    if (engine::GameObject* bar = PRBarGroup->Find("PRBar"))
      PRBar = bar->GetComponent<engine::ui::Image>();
    if (PRBar) PRBar->SetFillAmount(0);
  }
  if (Glass) glassWaterMat = Glass->GetComponent<WaterMat>();
  if (PouringWaterResult) {
    if (engine::GameObject* button = PouringWaterResult->GetChild(0))
      if (auto* b = button->GetComponent<engine::ui::Button>())
        b->onClick.AddListener([this] { Retry(); });
    PouringWaterResult->SetActive(false);
  }
}

void GlassOfWater::Update() {
  const auto& input = engine::Input::State();
  // After the end isDone blocks new presses and sends every frame to Lift, which therefore has to
  // bear being repeated.
  if (PointerDown() && !isPressed && !isDone) {
    Press();
  } else if ((isPressed && input.GetMouseButtonUp(0)) || isDone) {
    Lift();
  }
  if (!isPressed) return;
  engine::Transform& pivot = Pivot();
  if (cam) {
    Vector3 finger = input.mousePosition();
    Vector3 world = cam->ScreenToWorldPoint(Vector3(finger.x, finger.y, camZ));
    Vector3 p = pivot.position();
    // Only x follows the finger; y is left as it is because Rise changes it at the same time.
    pivot.SetPosition(Vector3(world.x, p.y, p.z));
  }
  if (Stream) Stream->transform().SetPosition(pivot.position() + distanceVFXStream);
}

void GlassOfWater::Press() {
  isPressed = true;
  // A return still under way would pull the pivot down against Rise.
  if (return_) StopCoroutine(return_);
  return_ = {};
  // The old coroutines notice a release only when they next run, so a quick second press could
  // otherwise leave two of each at work.
  if (pour_) StopCoroutine(pour_);
  if (rise_) StopCoroutine(rise_);
  pour_ = StartCoroutine(Pour());
  rise_ = StartCoroutine(Rise());
  if (!isProcessStarted) {
    isProcessStarted = true;
    start_hint::Done(ProcessType::PouringWater, PouringWaterGroup.get());
  }
  if (SoundManager::instance) SoundManager::instance->PlaySound_SELECT();
}

void GlassOfWater::Lift() {
  // Remembered because Lift repeats after the end, and the loop sound should be stopped only on
  // the frame that ends a press.
  bool wasPressed = isPressed;
  isPressed = false;
  if (!return_) return_ = StartCoroutine(Return());
  Pivot().SetLocalEulerAngles(initRotation);
  if (glassWaterMat) glassWaterMat->stopUpdateFillAmount();
  if (Stream && (wasPressed || Stream->isPlaying() || Stream->particleCount() > 0)) {
    Stream->Stop(true, true);
    Stream->Clear();
  }
  if (wasPressed && SoundManager::instance) SoundManager::instance->StopSound_WATER_POUR_loop();
}

engine::Task GlassOfWater::Rise() {
  engine::Transform& pivot = Pivot();
  // From a rest height of 2.586 the top is 5.086, reached in about 0.17 s. The loop then holds the
  // pitcher there until the finger lifts.
  float top = initPos.y + kRise;
  while (isPressed) {
    Vector3 p = pivot.localPosition();
    if (std::abs(p.y - top) <= 0.01f) {
      pivot.SetLocalPosition(Vector3(p.x, top, p.z));
    } else {
      p.y = engine::Mathf::MoveTowards(p.y, top, kRiseSpeed * engine::Time::deltaTime());
      pivot.SetLocalPosition(p);
    }
    co_await engine::NextFrame();
  }
}

engine::Task GlassOfWater::Return() {
  engine::Transform& pivot = Pivot();
  for (;;) {
    Vector3 p = pivot.localPosition();
    if (engine::Vec3::Distance(p, initPos) <= 0.01f) {
      pivot.SetLocalPosition(initPos);
      break;
    }
    // Eases home by a share of the remaining way, a tenth of it at 0.02 s a frame. Such steps
    // never quite arrive, hence the snap within 0.01 above.
    float step = engine::Mathf::Clamp01(engine::Time::smoothDeltaTime() * kReturnSpeed);
    pivot.SetLocalPosition(p + (initPos - p) * step);
    co_await engine::NextFrame();
  }
  return_ = {};
}

engine::Task GlassOfWater::Pour() {
  engine::Transform& pivot = Pivot();
  // Tilt until the spout is low enough, then the water runs.
  engine::Quaternion target = engine::Euler(PourTilt(fillAmount));
  while (isPressed) {
    pivot.SetLocalRotation(RotateTowards(pivot.localRotation(), target, kTiltStep));
    if (engine::Angle(pivot.localRotation(), target) < 0.01f) break;
    co_await engine::NextFrame();
  }
  // A finger lifted during the tilt has used no water.
  if (!isPressed) co_return;
  if (Stream) Stream->Play();
  if (SoundManager::instance) SoundManager::instance->PlaySound_WATER_POUR_loop();
  // The clock starts only here, so neither the tilting nor the pause between two presses counts as
  // poured.
  prevTime = engine::Time::time();
  while (isPressed && fillAmount < 1) {
    PourStep();
    co_await engine::NextFrame();
  }
}

void GlassOfWater::PourStep() {
  float now = engine::Time::time();
  totalTime += now - prevTime;
  prevTime = now;
  // One second of the 2.5 gives 0.4, which tilts the pivot to -19.9 degrees.
  fillAmount = std::min(totalTime / timeToPour, 1.0f);
  if (PRBar) PRBar->SetFillAmount(fillAmount);
  Pivot().SetLocalEulerAngles(PourTilt(fillAmount));
  if (waterMat) waterMat->ShowPoured(fillAmount);

  // The stream falls straight down from the spout; only a glass under it fills.
  bool onGlass = false;
  if (point) {
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(point->transform().position(), engine::Vec3::down, hit) &&
        hit.collider && hit.collider->gameObject()->CompareTag("Glass")) {
      if (auto* water = hit.collider->gameObject()->GetComponent<WaterMat>()) {
        onGlass = true;
        // Remembers the water actually hit, so that the stop below and the verdict refer to the
        // same vessel.
        glassWaterMat = water;
        // updateFillAmount is still false only when the stream has just come onto the glass, so
        // the hit sound plays once per arrival.
        if (!water->updateFillAmount && SoundManager::instance)
          SoundManager::instance->PlaySound_WATER_GLASS_hit();
        water->startUpdateFillAmount();
        // Taps when the hundredths of poured time end in 0: 1.304 s gives 130 and taps, 1.32 s
        // gives 132 and does not. A frame may step over such a moment.
        if (engine::Mathf::FloorToInt(totalTime * 100) % 10 == 0) Global::VibrationHaptic(0);
        if (water->fillAmount() == 1) Finish();
      }
    }
  }
  if (!onGlass && glassWaterMat) glassWaterMat->stopUpdateFillAmount();
  if (fillAmount >= 1) Finish();
}

void GlassOfWater::Finish() {
  // A full glass and an empty pitcher can both call this in the same step; the flag lets one
  // verdict start.
  if (finished_) return;
  finished_ = true;
  isDone = true;
  if (PRBarGroup) PRBarGroup->SetActive(false);
  if (glassWaterMat && glassWaterMat->fillAmount() >= kWinningFill && PouringWaterSuccess)
    PouringWaterSuccess->SetActive(true);
  StartCoroutine(Verdict());
}

engine::Task GlassOfWater::Verdict() {
  co_await engine::Seconds(kResultDelay);
  float glass = glassWaterMat ? glassWaterMat->fillAmount() : 0;
  // At half a glass a second, 1.8 s on target reaches 0.9, so up to 0.7 s of the pitcher may miss.
  // With retry disabled in the config, a poorer glass moves on as well, without the success sound.
  if (glass < kWinningFill && !DataConfig::Get_Burner_Disable_RetryProcess()) {
    if (PouringWaterResult) PouringWaterResult->SetActive(true);
    if (SoundManager::instance) SoundManager::instance->PlaySound_Failure_jingle(1);
    co_return;
  }
  if (glass >= kWinningFill && PouringWaterSuccess) PouringWaterSuccess->SetActive(true);
  if (glass >= kWinningFill && SoundManager::instance)
    SoundManager::instance->PlaySound_Positive5();
  if (SdkAnalytics::instance) SdkAnalytics::instance->AnalyticsLogEventPostStep(kPostStep);
  HandBack(false);
}

void GlassOfWater::HandBack(bool retry) {
  engine::Ref<engine::GameObject> process = transform().root()->gameObject();
  // The lambda holds the process and the flag but not this object, so it does not depend on the
  // pitcher while the mask fades.
  auto next = [process, retry] {
    if (UIMask::instance) UIMask::instance->MaskFadeOut(0);
    if (ProcessManager::instance) ProcessManager::instance->NextProcess(process.get(), retry);
  };
  if (UIMask::instance)
    UIMask::instance->MaskFadeIn(0, next);
  else
    next();
}

void GlassOfWater::Retry() {
  if (PouringWaterResult) PouringWaterResult->SetActive(false);
  HandBack(true);
}

void GlassOfWater::Debug_NextStage() {
  // The pitcher's own water is passed over; the other vessels are filled before Finish reads the
  // glass.
  for (auto* water : world().FindObjectsOfType<WaterMat>())
    if (water != waterMat.get()) water->SetFillAmount(1);
  Finish();
}

}  // namespace ember
