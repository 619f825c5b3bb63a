/*
 * Counts the washed texels of all dishes in a coroutine and decides from them when the level is
 * won. The paintable total is taken once after the setup delay; each pass then rebuilds the sum
 * from fresh and cached counts. Hose marks a dish's cache as changed when it paints, and the
 * counting here clears the mark. At the win Complete fades the dirt, raises OnLevelFinish and sets
 * isDone, which Hose reads as its signal to stop.
 */
#include "minigames/washing_up/check_well.h"

#include "config/data_config.h"
#include "flow/global.h"
#include "flow/sound_manager.h"
#include "minigames/common/mini_game_ui_canvas.h"
#include "minigames/washing_up/hose.h"
#include "minigames/washing_up/washing_up_scene.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/fx/particle_system.h"

namespace ember {

namespace {
const int kResetHook = engine::World::AddResetHook([] { CheckWell::instance = nullptr; });
}  // namespace

float CheckWell::ClearPoint() {
  // 85 gives 0.85, 5 is raised to 0.1 and 150 is cut to 1. The lower bound also keeps Measure from
  // dividing by zero.
  return std::clamp(DataConfig::Get_Burner_ClearPoint_WashingupProcess() / 100.0f, 0.1f, 1.0f);
}

void CheckWell::Awake() {
  instance = this;
}

void CheckWell::Start() {
  StartCoroutine(Measure());
}

// Counting is spread out: one strip of one dish per frame, a pause after each
// dish, unchanged dishes answered from their cache, and nothing at all while
// the finger is up.
engine::Task CheckWell::Measure() {
  co_await engine::Seconds(kSetupDelay);
  dishes = FindPaintedSurfaces(*gameObject());
  TotalNumberOfPixels = 0;
  for (const auto& dish : dishes) TotalNumberOfPixels += dish.paintable;
  if (TotalNumberOfPixels <= 0) co_return;  // no paintable dish: nothing can be measured

  while (true) {
    co_await engine::Until([] { return engine::Input::GetMouseButton(0); });
    int sum = 0;
    for (auto& dish : dishes) {
      if (!dish.cache) continue;
      if (!dish.cache->isChanged) {
        sum += dish.cache->numOfWellPixels;
        continue;
      }
      int count = 0;
      for (int j = 0; j < kStrips; ++j) {
        int strip = CountStrip(dish, kStrips, j, minAlphaValue);
        sum += strip;
        count += strip;
        float f = static_cast<float>(sum) / TotalNumberOfPixels;
        float d = PaintingTimeBonus(Hose::instance ? Hose::instance->timePainted : 0);
        float e = ClearPoint();
        // With a clear point of 0.8 and a factor of 0.85 the level is won at 0.68. The bar shows
        // shares of the clear point, so 0.68 stands at 0.85 there.
        if (f + d >= e * Burner_TargetFillAmount) {
          StartCoroutine(Complete());
          co_return;
        }
        if (MiniGameUICanvas::instance) MiniGameUICanvas::instance->UpdatePRBar(f / e, d / e);
        co_await engine::EndOfFrame();
      }
      // Tested again, because the dish may have gone during the frame waits.
      if (!dish.cache) continue;
      dish.cache->numOfWellPixels = count;
      dish.cache->isChanged = false;
      co_await engine::Seconds(0.1);
    }
    // A pass in which no dish changed has no other wait, so without these the loop would spin
    // inside one frame while the button is held.
    co_await engine::NextFrame();
    co_await engine::NextFrame();
  }
}

engine::Task CheckWell::Complete() {
  co_await FadeOutDirt(dishes, kFadeSeconds);
  if (engine::GameObject* blick = world().Find("VFX_Blick")) {
    blick->SetActive(true);
    if (auto* sparkle = blick->GetComponentInChildren<engine::ParticleSystem>(true))
      sparkle->Play(true);
  }
  if (SoundManager::instance) SoundManager::instance->PlaySound_Sparkle_Clean();
  if (WashingUpManager::instance) WashingUpManager::instance->OnLevelFinish.Invoke();
  isDone = true;
}

}  // namespace ember
