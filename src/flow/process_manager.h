// The sequencer of a level's kitchen processes: builds the level's list from
// its process table, decides for each entry whether it plays on this level,
// creates the object that plays it, and moves on when that object hands back
// with NextProcess. One per run; it survives every scene load.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "flow/process_type.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"

class ProcessManager : public engine::Component {
 public:
  static inline ProcessManager* instance = nullptr;  // the sequencer, or null

  // Process templates; null ones are looked up at their resource path (below) when needed.
  const engine::Template* WashingUpTemplate = nullptr;
  const engine::Template* FoodPuzzleTemplate = nullptr;
  const engine::Template* CuttingFoodTemplate = nullptr;
  const engine::Template* BurnerAndSeasoningTemplate = nullptr;  // the grill stage
  const engine::Template* CashRegisterTemplate = nullptr;
  const engine::Template* PouringWaterTemplate = nullptr;
  const engine::Template* TableCleaningTemplate = nullptr;
  const engine::Template* KnifesharpeningTemplate = nullptr;
  const engine::Template* FoodSelectionTemplate = nullptr;

  std::vector<std::string> LevelInfo;  // entries still to come, as decimal ProcessType numbers
  ProcessType curProcessType = ProcessType{0};           // the process most recently selected
  const engine::Template* curProcessTemplate = nullptr;  // of the selected mini-game
  engine::Ref<engine::GameObject> mainStageObject;       // the live grill stage
  engine::Ref<engine::GameObject> curProcessObject;      // the live mini-game object
  bool useSkyBox = false;                                // lighting of the selected process
  bool canLoadScene = false;                             // the selected entry plays on this level
  bool isMainGamePlaying = false;  // the selected entry is Burner or Seasoning
  bool canNextDebug = true;        // the debug skip is armed
  std::string preProcess;          // the entry last taken from LevelInfo (for a retry)

  void Awake() override;
  void OnDestroy() override;

  void LoadProcessLevelTable();  // LevelInfo for the stored level
  // `process` finished (or null); `retry` offers the same entry again.
  void NextProcess(engine::GameObject* process, bool retry);
  void LoadNextScene();  // selects and starts the next playable entry
  void InstantiateProcess();
  void PlayMainGame(ProcessType type);
  void SetLightingSettings(bool skyBox);
  void Debug_Next();  // skips the running mini-game; twice within 0.5 s skips once

  // The built-in order, used when the level has no line in its table.
  static constexpr std::array<std::string_view, 10> kDefaultOrder = {"1", "2", "9", "10", "3",
                                                                     "4", "5", "7", "6",  "8"};
  // Where the templates are registered (Resources::RegisterTemplate).
  static constexpr std::string_view kWashingUpPath = "Processes/WashingUpTemplate";
  static constexpr std::string_view kFoodPuzzlePath = "Processes/FoodPuzzleTemplate";
  static constexpr std::string_view kCuttingFoodPath = "Processes/CuttingFoodTemplate";
  static constexpr std::string_view kBurnerAndSeasoningPath =
      "Processes/BurnerAndSeasoningTemplate";
  static constexpr std::string_view kCashRegisterPath = "Processes/CashRegisterTemplate";
  static constexpr std::string_view kPouringWaterPath = "Processes/PouringWaterTemplate";
  static constexpr std::string_view kTableCleaningPath = "Processes/TableCleaningTemplate";
  static constexpr std::string_view kKnifesharpeningPath = "Processes/KnifesharpeningTemplate";
  static constexpr std::string_view kFoodSelectionPath = "Processes/FoodSelectionTemplate";

  // True when a process with this interval plays on `level` (0 never plays).
  static bool IntervalPasses(int level, int interval);

 private:
  void ResolveTemplates();
  int sceneListener_ = 0;
};
