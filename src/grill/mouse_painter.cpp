/*
 * Turns a held press into painted food and a score. While Burning and gameStarted are set, Update
 * lets PaintStep cast the rays, paint the canvas it finds and set forCheckResult. The
 * ProgressCheck coroutine takes that flag, measures the cooked layers over several frames and
 * moves the bar. At a fill of 1 it ends and starts BurntCheck, which measures the burnt layers,
 * firms up the cooked ones, stops painting through gameCompeleted and reports the burnt rate.
 * StartGame has to come after Start, which clears its flag.
 */
#include "grill/mouse_painter.h"

#include "config/data_config.h"
#include "flow/global.h"
#include "flow/sound_manager.h"
#include "grill/game_manager.h"
#include "grill/key_object_link.h"
#include "grill/stage_camera.h"
#include "platform/engine/paint/paint_canvas.h"
#include "platform/engine/paint/paint_ops.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/render/camera.h"
#include "progression/vip_customer.h"

namespace ember {

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr int kStrips = 15;
constexpr int kCheckEveryFrames = 45;
// Share of full alpha from which a pixel counts as covered, for cooked and burnt layers alike.
constexpr float kAlphaThreshold = 0.2f;
constexpr const char* kCookedLayer = "Mat_Well";
constexpr const char* kBurntLayer = "Mat_Burnt";

int64_t CountColumns(const engine::Image& image, int x0, int x1) {
  return engine::PaintOps::CountAlphaAtLeast(image, x0, x1, kAlphaThreshold);
}

}  // namespace

void MousePainter::Awake() {
  instance = this;
}

void MousePainter::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void MousePainter::StartGame() {
  gameStarted = true;
  if (LightC) LightC->SetActive(true);
}

void MousePainter::Start() {
  // These flags are static and outlive the component, so a new stage would otherwise begin with
  // the state of the last one.
  Burning = false;
  HitBurnObject = false;
  HitGriddle = false;
  gameStarted = false;
  LightB = gameObject()->GetChild(1);
  LightC = gameObject()->GetChild(2);
  brushRadius = static_cast<float>(engine::Screen::height() / 50);
  float r = brushRadius;
  brushPoints[0] = {0, 0};
  brushPoints[1] = {r, 0};
  brushPoints[2] = {-r, 0};
  brushPoints[3] = {0, r};
  brushPoints[4] = {0, -r};
  FetchDataConfig();
  StartCoroutine(ProgressCheck());
}

void MousePainter::FetchDataConfig() {
  TurnTableSpeed = DataConfig::Get_TurnTableSpeed_BurnerProcess();
  ProcessSpeed = DataConfig::Get_ProcessSpeed_BurnerProcess();
  DisableBurnedState =
      VIPCustomer::isLevelVipCustomer ? true : DataConfig::Get_Disable_BurnedState();
  HapticTypesBurner = DataConfig::Get_HapticTypes_BurnerProcess();
  // Multiplies the current scale, so call this once per painter: a range of 1.5 applied twice
  // would give 2.25.
  brush.SetScale(brush.Scale() * DataConfig::Get_ProcessRange_BurnerProcess());
}

bool MousePainter::CheckRaycast(Vector3 screenPoint, engine::RaycastHit& result, bool& onFood) {
  engine::Camera* cam = StageCamera();
  onFood = false;
  bool any = false;
  if (!cam) return false;
  for (const engine::Vector2& offset : brushPoints) {
    engine::Ray ray = cam->ScreenPointToRay(screenPoint + Vector3(offset, 0));
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, hit)) continue;
    GameObject* go = hit.gameObject();
    // The first food hit fixes the result, with the centre ray tried first, but the loop runs on
    // because later rays may still cross a key.
    if (!onFood) {
      result = hit;
      any = true;
      onFood = go && go->GetComponent<engine::PaintCanvas>() != nullptr;
    }
    if (go && go->CompareTag("key"))
      if (auto* key = go->GetComponentInParent<KeyObject>()) key->pickup();
  }
  return any;
}

void MousePainter::Update() {
  if (Griddle) Griddle->transform().Rotate(Vector3(0, 0, -0.1f * TurnTableSpeed));
  ++numberOfFrames_1;
  HitBurnObject = false;
  HitGriddle = false;
  fingerLiftedThisFrame_ = engine::Input::GetMouseButtonUp(0);

  bool held = engine::Input::GetMouseButton(0);
  if (engine::Time::timeScale() == 1 && gameStarted && !gameCompeleted && Burning && held)
    PaintStep();

  // Kept outside the timeScale test above, so a release during a pause still puts the flame out
  // and drops the dwell.
  if (!held) {
    Burning = false;
    dwell.Reset();
    if (LightB) LightB->SetActive(false);
  }
  if (dwell.frames() == 0 && SoundManager::instance)
    SoundManager::instance->StopSound_FLAME_HIT_BURNT();
}

void MousePainter::PaintStep() {
  if (numberOfFrames_1 % 10 == 0) Global::VibrationHaptic(HapticTypesBurner);
  engine::RaycastHit hit;
  bool onFood = false;
  if (CheckRaycast(PaintPosition, hit, onFood)) {
    GameObject* go = hit.gameObject();
    if (go && go->CompareTag("Grid")) HitGriddle = true;
    if (onFood) {
      HitBurnObject = true;
      grill::DwellStep step =
          dwell.OnFoodHit(hit.point, numberOfFrames_1, !DisableBurnedState, timeToBurnt);
      auto* canvas = go->GetComponent<engine::PaintCanvas>();
      engine::PaintOptions options;
      options.burnt = step.burnt;
      bool painted = canvas->Paint(brush, hit, options);
      if (painted) currentTimePaint += engine::Time::deltaTime();
      if (GameManager::instance) {
        if (step.badEmotion) {
          GameManager::instance->AddBadEmotion(PaintPosition);
          if (SoundManager::instance) SoundManager::instance->PlaySound_FLAME_HIT_BURNT();
        } else if (step.goodEmotion) {
          GameManager::instance->AddGoodEmotion(PaintPosition);
        }
      }
      if (numberOfFrames_1 % 5 == 0) SpawnBubble(hit.point);
      if (painted)
        forCheckResult = true;
      else
        engine::Debug::LogError("Failed to paint.");
    } else {
      // The flame is on something other than food, so time spent on the last spot must not count
      // toward burning the next.
      dwell.Reset();
      forCheckResult = true;
    }
  }
  if (HitBurnObject) {
    // The chance only delays the light by a frame now and then; once on, it stays on until the
    // flame leaves the food or the finger lifts.
    if (engine::Random::value() < 0.9f) {
      lightBActive = true;
      if (LightB) LightB->SetActive(true);
    }
  } else if (lightBActive) {
    lightBActive = false;
    if (LightB) LightB->SetActive(false);
  }
}

void MousePainter::SpawnBubble(const Vector3& at) {
  if (!BubblePopPref || !Griddle) return;
  // A bubble within 0.4 units blocks a new one, which keeps a resting flame from stacking them.
  // The griddle becomes the parent so that bubbles turn with the food.
  for (GameObject* bubble : world().FindGameObjectsWithTag("BubblePop"))
    if (glm::length(bubble->transform().position() - at) <= 0.4f) return;
  GameObject* bubble = engine::Instantiate(BubblePopPref, at, engine::Identity());
  if (bubble) bubble->transform().SetParent(&Griddle->transform());
}

engine::Task MousePainter::ProgressCheck() {
  std::vector<engine::TexturePtr> cooked;
  int64_t totalPixels = 0;
  int lastCheckFrame = numberOfFrames_1;
  for (;;) {
    // Filled once, after the first stroke. The total covers the same textures that are counted
    // below; a canvas with no cooked layer by then is left out of both.
    if (cooked.empty() && forCheckResult) {
      for (auto* canvas : world().FindObjectsOfType<engine::PaintCanvas>()) {
        engine::TexturePtr tex = canvas->GetPaintTexture(kCookedLayer);
        if (!tex) continue;
        paintedTexture = tex;
        cooked.push_back(tex);
        totalPixels += static_cast<int64_t>(tex->image.width) * tex->image.height;
      }
    }
    bool due = numberOfFrames_1 - lastCheckFrame >= kCheckEveryFrames || fingerLiftedThisFrame_;
    if (forCheckResult && due && !cooked.empty()) {
      // Cleared before counting, so a stroke made during the 15 counting frames sets it again and
      // gets a measurement of its own.
      forCheckResult = false;
      // Read the layers back once, then count one strip per frame so the
      // measurement is spread out.
      std::vector<engine::Image> images;
      images.reserve(cooked.size());
      for (auto& tex : cooked) images.push_back(tex->image);
      int64_t counted = 0;
      for (int strip = 0; strip < kStrips; ++strip) {
        for (const engine::Image& image : images) {
          auto [x0, x1] = engine::PaintOps::StripColumns(image.width, kStrips, strip);
          counted += CountColumns(image, x0, x1);
        }
        co_await engine::NextFrame();
      }
      float fill = grill::CookedFill(counted, totalPixels, ratioBurningArea, currentTimePaint,
                                     targetTimePaint, ProcessSpeed);
      lastFill = fill;
      if (GameManager::instance) GameManager::instance->UpdatePRBar(fill);
      if (fill >= 1) {
        StartCoroutine(BurntCheck());
        co_return;
      }
      // The wait runs from the end of the count: with the finger held, 15 counting frames and 45
      // waiting ones put 60 frames between two measurements.
      lastCheckFrame = numberOfFrames_1;
    }
    co_await engine::NextFrame();
  }
}

// The burnt share is counted before the finishing look. Strokes made while that look builds up are
// still painted, as gameCompeleted is set later, but they do not change the rate.
engine::Task MousePainter::BurntCheck() {
  int64_t burnt = 0;
  int64_t total = 0;
  std::vector<engine::Ref<engine::PaintCanvas>> cooked;
  for (auto* canvas : world().FindObjectsOfType<engine::PaintCanvas>()) {
    engine::TexturePtr burnLayer = canvas->GetPaintTexture(kBurntLayer);
    if (burnLayer) {
      engine::Image copy = burnLayer->image;
      burnt += CountColumns(copy, 0, copy.width);
      total += static_cast<int64_t>(copy.width) * copy.height;
    }
    if (canvas->GetPaintTexture(kCookedLayer)) cooked.emplace_back(canvas);
  }
  // Finish the cooked look: the painted area firms up in 20 steps.
  for (int i = 0; i < 20; ++i) {
    // Runs 0.05, 0.10 and so on up to 1.0 with five frames a step, 100 frames in all. Canvases are
    // checked again in each step because one may be destroyed during the waits.
    float plusAlpha = static_cast<float>(i + 1) / 20.0f;
    for (auto& canvas : cooked) {
      if (!canvas) continue;
      canvas->ApplyToLayer(kCookedLayer, [plusAlpha](engine::Image& image) {
        engine::PaintOps::PlusAlpha(image, plusAlpha);
      });
    }
    for (int f = 0; f < 5; ++f) co_await engine::EndOfFrame();
  }
  gameCompeleted = true;
  float rate = grill::BurntRate(burnt, total, ratioBurningArea);
  if (GameManager::instance) GameManager::instance->BurningFinishedOn(rate);
}

}  // namespace ember
