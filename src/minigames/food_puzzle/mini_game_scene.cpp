#include "minigames/food_puzzle/mini_game_scene.h"

#include "config/data_config.h"
#include "flow/data.h"
#include "flow/global.h"
#include "flow/process_manager.h"
#include "flow/process_type.h"
#include "platform/engine/prefs/prefs.h"
#include "progression/ui_mask.h"
#include "services/third_party_sdk.h"

namespace ember::MiniGame {

namespace {
constexpr const char* kLevelKey = "FoodPuzzle_Level";
const int kResetHook = engine::World::AddResetHook([] { MiniGameScene::instance = nullptr; });
}  // namespace

int MiniGameScene::activeLevel() {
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
  if (instance.get() == this) instance = nullptr;
}

void MiniGameScene::SetUpLevel() {
  if (!miniGameManager) return;
  Timelimit = DataConfig::Get_Burner_Timelimit_FoodPuzzleProcess();
  TimelimitSeconds =
      static_cast<float>(DataConfig::Get_Burner_TimelimitSeconds_FoodPuzzleProcess());
  auto type = DataConfig::Get_Burner_PuzzleLevelType_FoodPuzzleProcess() == 2
                  ? MiniGameManager::LevelType::Hard
                  : MiniGameManager::LevelType::Normal;
  if (!miniGameManager->SettingLevel(activeLevel(), Timelimit, TimelimitSeconds, type)) {
    engine::Debug::LogWarning(
        engine::Str("MiniGameScene: no puzzle level ", activeLevel(), "; level 1 instead"));
    SetactiveLevel(1);
    miniGameManager->SettingLevel(1, Timelimit, TimelimitSeconds, type);
  }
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
  int level = activeLevel();
  SetactiveLevel(level < kLastLevel ? level + 1 : 1);
  Unsubscribe();
  if (ThirdPartySDK* sdk = ThirdPartySDK::instance) {
    sdk->AnalyticsLogEventPostStep(static_cast<int>(ProcessType::FoodPuzzle));
    sdk->ShowInterstitialDelay(1);
  }
  int ms = DataConfig::Get_Burner_ResultScreenTime_MiniGameProcess();
  StartCoroutine(Global::Delay(ms / 1000.0f, [this] { NextScene(); }));
}

void MiniGameScene::Retry() {
  if (miniGameManager) miniGameManager->EndLevel();
  SetUpLevel();
}

void MiniGameScene::NextScene() {
  engine::Ref<engine::GameObject> root(gameObject());
  auto handBack = [root] {
    if (UIMask* mask = UIMask::instance.get()) mask->MaskFadeOut(0);
    if (ProcessManager::instance) ProcessManager::instance->NextProcess(root.get(), false);
  };
  if (UIMask* mask = UIMask::instance.get())
    mask->MaskFadeIn(0, handBack);
  else
    handBack();
}

}  // namespace ember::MiniGame
