#include "stand_ins.h"

#include "flow/data.h"
#include "flow/global.h"
#include "flow/main_game_stage.h"
#include "flow/process_manager.h"
#include "platform/engine/engine.h"
#include "services/third_party_sdk.h"

namespace content {
namespace {

constexpr float kStandInSeconds = 0.5f;

// Builds the level's list when it starts; a tap anywhere starts the level.
class StandInStartScreen : public engine::Component {
 public:
  void Start() override {
    // Started without the services (or the sequencer): they are made in the loading scene.
    if (!ThirdPartySDK::instance || !ProcessManager::instance) {
      Global::LoadScene("LoadingScene");
      return;
    }
    ProcessManager::instance->LoadProcessLevelTable();
  }
  void Update() override {
    if (started_ || !engine::Input::GetMouseButtonUp(0) || !ProcessManager::instance) return;
    started_ = true;
    ProcessManager::instance->NextProcess(nullptr, false);
  }

 private:
  bool started_ = false;
};

// A mini-game that finishes by itself.
class StandInProcess : public engine::Component {
 public:
  void Start() override {
    StartCoroutine(Global::Delay(kStandInSeconds, [this] {
      if (ProcessManager::instance) ProcessManager::instance->NextProcess(gameObject(), false);
    }));
  }
};

// A grill stage whose phases finish by themselves; the level ends with the next one stored.
class StandInMainStage : public MainGameStage {
 public:
  void GoToBurnerProcess() override { HandBack(); }
  void GoToSeasoningProcess() override { HandBack(); }
  void ShowCompletedPanel() override {
    StartCoroutine(Global::Delay(kStandInSeconds, [] {
      Data::SetCurrentLevel(Global::_curLevel + 1);
      Global::LoadScene("StartScene");
    }));
  }

 private:
  void HandBack() {
    StartCoroutine(Global::Delay(kStandInSeconds, [] {
      if (ProcessManager::instance) ProcessManager::instance->NextProcess(nullptr, false);
    }));
  }
};

void RegisterIfAbsent(std::string_view path, std::function<void(engine::GameObject&)> build) {
  if (!engine::Resources::LoadTemplate(path))
    engine::Resources::RegisterTemplate(std::string(path), build);
}

}  // namespace

void AddStandInStartScreen() {
  engine::GameObject::Create("StandInStartScreen")->AddComponent<StandInStartScreen>();
}

const engine::Template& StandInProcessTemplate() {
  static const engine::Template process{
      "Processes/StandInProcess", "StandInProcess",
      [](engine::GameObject& root) { root.AddComponent<StandInProcess>(); }};
  return process;
}

const engine::Template& StandInStageTemplate() {
  static const engine::Template stage{
      "Processes/StandInStage", "StandInStage",
      [](engine::GameObject& root) { root.AddComponent<StandInMainStage>(); }};
  return stage;
}

void RegisterStandInTemplates() {
  // Every kitchen mini-game registers its own process; the stand-in process
  // stays for the tests that want one.
  RegisterIfAbsent(ProcessManager::kBurnerAndSeasoningPath, StandInStageTemplate().build);
  // The banner placeholder that selfScript shows or hides.
  RegisterIfAbsent("BannerBottom", [](engine::GameObject&) {});
}

}  // namespace content
