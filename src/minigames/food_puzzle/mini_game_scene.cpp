#include "minigames/food_puzzle/mini_game_scene.h"

#include "config/data_config.h"
#include "flow/data.h"
#include "flow/global.h"
#include "minigames/common/mini_game_finish.h"
#include "minigames/common/mini_game_ui_canvas.h"
#include "platform/engine/prefs/prefs.h"
#include "services/third_party_sdk.h"

namespace ember::MiniGame {

namespace {
constexpr const char* kLevelKey = "FoodPuzzle_Level";
// The constant exists for its initializer, which registers the hook at program start. The hook
// clears the static instance when the world is reset.
const int kResetHook = engine::World::AddResetHook([] { MiniGameScene::instance = nullptr; });
}  // namespace

int MiniGameScene::activeLevel() {
  // A player with no saved level starts at 1.
  return engine::PlayerPrefs::GetInt(kLevelKey, 1);
}

void MiniGameScene::SetactiveLevel(int level) {
  Data::SaveInt(kLevelKey, level);
}

void MiniGameScene::Awake() {
  if (!ThirdPartySDK::instance) Global::LoadScene("LoadingScene");
  instance = this;
}

void MiniGameScene::Start() {
  SetUpLevel();
}

void MiniGameScene::OnDestroy() {
  Unsubscribe();
  // A newer scene may already have taken the slot, so it is cleared just when it still points
  // here.
  if (instance.get() == this) instance = nullptr;
}

void MiniGameScene::SetUpLevel() {
  if (!miniGameManager) return;
  // Settings are read at each setup, so a retry picks up values that changed in the meantime.
  Timelimit = DataConfig::Get_Burner_Timelimit_FoodPuzzleProcess();
  TimelimitSeconds =
      static_cast<float>(DataConfig::Get_Burner_TimelimitSeconds_FoodPuzzleProcess());
  auto type = DataConfig::Get_Burner_PuzzleLevelType_FoodPuzzleProcess() == 2
                  ? MiniGameManager::LevelType::Hard
                  : MiniGameManager::LevelType::Normal;
  if (!miniGameManager->SettingLevel(activeLevel(), Timelimit, TimelimitSeconds, type)) {
    engine::Debug::LogWarning(
        engine::Str("MiniGameScene: no puzzle level ", activeLevel(), "; level 1 instead"));
    // The fallback is saved too, so the next launch does not ask for the missing level again.
    SetactiveLevel(1);
    miniGameManager->SettingLevel(1, Timelimit, TimelimitSeconds, type);
  }
  // The clock as the level starts: a timed level won before its first tick
  // (the grace after the door opens) is not mistaken for one that ran out.
  remaining_time = miniGameManager->GetRemainingTime();
  // Retry comes through here as well; dropping the old listeners first keeps one finish from being
  // handled twice.
  Unsubscribe();
  engine::Ref<MiniGameScene> self(this);
  finishListener_ = miniGameManager->OnLevelFinish.AddListener([self] {
    if (self) self->finish();
  });
  timeListener_ = miniGameManager->OnRemainingTime.AddListener([self](float t) {
    if (self) self->remainingTime(t);
  });
}

void MiniGameScene::Unsubscribe() {
  if (miniGameManager) {
    miniGameManager->OnLevelFinish.RemoveListener(finishListener_);
    miniGameManager->OnRemainingTime.RemoveListener(timeListener_);
  }
  finishListener_ = timeListener_ = 0;
}

void MiniGameScene::remainingTime(float time) {
  remaining_time = time;
}

void MiniGameScene::finish() {
  BeginFinish(kFoodPuzzleFinish);
  // Each setup is finished once: further events from the manager no longer reach this scene.
  Unsubscribe();
  MiniGameUICanvas* display = MiniGameUICanvas::instance.get();
  engine::Ref<MiniGameScene> self(this);
  auto retry = [self] {
    if (self) self->Retry();
  };
  // A timed level that ran out offers the retry, whatever the adverts switch says.
  if (Timelimit && remaining_time <= 0 && !DataConfig::Get_Burner_Disable_RetryProcess()) {
    if (display) {
      display->Setup(nullptr, nullptr, retry);
      display->ShowResult(2, 0);
    }
    return;
  }
  OpenFinishPanel(
      *this, display, kFoodPuzzleFinish,
      [self] {
        if (self) self->NextScene();
      },
      retry);
}

void MiniGameScene::Retry() {
  if (MiniGameUICanvas* display = MiniGameUICanvas::instance.get()) display->HideResult();
  if (miniGameManager) miniGameManager->EndLevel();
  StartCoroutine(SetUpAfterTheOldLevel());
}

engine::Task MiniGameScene::SetUpAfterTheOldLevel() {
  // The old stage is destroyed at the end of this frame; set up in the same
  // frame, the new stage's slots would meet the old foods still lying there.
  co_await engine::NextFrame();
  SetUpLevel();
}

void MiniGameScene::NextScene() {
  // The qualifier is needed: inside the class, the plain name would find this method instead of
  // the free function.
  ember::NextScene(gameObject());
}

}  // namespace ember::MiniGame
