/*
 * Plays a level as a queue of text entries in LevelInfo. LoadNextScene takes entries from the
 * front, looks each up in kRules and stops at the first that may play, leaving its choice in the
 * cur... fields and flags. InstantiateProcess then acts on that choice, either directly or from
 * the scene listener once "GameScene" has loaded. A finished process calls NextProcess, which
 * starts the cycle again, and an empty queue leads to the result panel.
 */
#include "flow/process_manager.h"

#include <algorithm>
#include <charconv>

#include "config/data_config.h"
#include "flow/csv_util.h"
#include "flow/data.h"
#include "flow/global.h"
#include "flow/main_game_stage.h"
#include "platform/engine/engine.h"
#include "platform/engine/render/light.h"

namespace {

// Clears the static pointer with each world, so it cannot outlive the component it points to.
const int kResetHook = engine::World::AddResetHook([] { ProcessManager::instance = nullptr; });

using TemplateField = const engine::Template* ProcessManager::*;

// How each table entry is played: its type, template, lighting, whether the
// first-level rule applies, its switch and its level interval.
struct EntryRule {
  int entry;
  ProcessType type;
  TemplateField templateField;  // null for the grill stage's phases
  bool skyBox;
  bool firstLevelRule;
  // Functions rather than stored values, so the configuration is read each time an entry is
  // considered. Lambdas without captures convert to plain pointers, which lets the table be
  // constexpr.
  bool (*played)();
  int (*interval)();  // null: plays on every level
};

bool Always() {
  return true;
}

// The row order has no effect on play: LevelInfo sets the sequence, and RuleFor searches by entry
// number. FoodPuzzle is the odd one out, enabled by a type value of 1 instead of by a disable
// switch being off.
constexpr EntryRule kRules[] = {
    {1, ProcessType::WashingUp, &ProcessManager::WashingUpTemplate, false, true,
     [] { return !DataConfig::Get_Burner_Disable_WashingupProcess(); },
     [] { return DataConfig::Get_Burner_WasshingUpInterval(); }},
    {2, ProcessType::FoodPuzzle, &ProcessManager::FoodPuzzleTemplate, false, true,
     [] { return DataConfig::Get_Burner_SortPuzzleType() == 1; },
     [] { return DataConfig::Get_Burner_FoodPuzzleInterval(); }},
    {3, ProcessType::CuttingFood, &ProcessManager::CuttingFoodTemplate, true, true,
     [] { return !DataConfig::Get_Burner_Disable_CuttingFoodProcess(); },
     [] { return DataConfig::Get_Burner_CuttingFoodInterval(); }},
    {4, ProcessType::Burner, nullptr, false, false, Always, nullptr},
    {5, ProcessType::Seasoning, nullptr, false, false,
     [] { return !DataConfig::Get_Skip_SeasoningProcess(); }, nullptr},
    {6, ProcessType::CashRegister, &ProcessManager::CashRegisterTemplate, false, false,
     [] { return !DataConfig::Get_Burner_Disable_RegisterProcess(); },
     [] { return DataConfig::Get_Burner_RegisterInterval(); }},
    {7, ProcessType::PouringWater, &ProcessManager::PouringWaterTemplate, false, false,
     [] { return !DataConfig::Get_Burner_Disable_PouringWaterProcess(); },
     [] { return DataConfig::Get_Burner_PourWaterInterval(); }},
    {8, ProcessType::TableCleaning, &ProcessManager::TableCleaningTemplate, false, false,
     [] { return !DataConfig::Get_Burner_Disable_TablecleaningProcess(); },
     [] { return DataConfig::Get_Burner_TableCleaningInterval(); }},
    {9, ProcessType::Knifesharpening, &ProcessManager::KnifesharpeningTemplate, true, true,
     [] { return !DataConfig::Get_Burner_Disable_KnifeSharpeningProcess(); },
     [] { return DataConfig::Get_Burner_KnifeSharpeningInterval(); }},
    {10, ProcessType::FoodSelection, &ProcessManager::FoodSelectionTemplate, true, true,
     [] { return !DataConfig::Get_Burner_Disable_FoodSelectionProcess(); },
     [] { return DataConfig::Get_Burner_FoodSelectionInterval(); }},
};

const EntryRule* RuleFor(int entry) {
  for (const EntryRule& rule : kRules)
    if (rule.entry == entry) return &rule;
  return nullptr;
}

// A decimal integer with optional surrounding blanks and sign; 0 when it does not read.
int ParseEntry(std::string_view text) {
  // No rule has entry 0, so an unreadable cell ends up dropped like an unknown number.
  return ReadCellInt(text).value_or(0);
}

}  // namespace

// With interval 3, level 6 plays (6 % 3 is 0) and level 7 does not (7 % 3 is 1).
bool ProcessManager::IntervalPasses(int level, int interval) {
  // Tested first because a remainder by zero is undefined.
  if (interval == 0) return false;
  if (interval == -1 || interval == 1) return true;  // also keeps INT_MIN % -1 out
  return level % interval == 0;
}

void ProcessManager::Awake() {
  instance = this;
  engine::DontDestroyOnLoad(gameObject());
  ResolveTemplates();
  // The callback captures this, so OnDestroy has to remove it. It covers each load of "GameScene",
  // including the one LoadNextScene requests.
  sceneListener_ = world().AddSceneLoadedListener([this](const std::string& scene) {
    if (scene == "GameScene") InstantiateProcess();
  });
}

void ProcessManager::OnDestroy() {
  // Leaves the pointer alone if another sequencer has taken it over.
  if (instance == this) instance = nullptr;
  if (sceneListener_) world().RemoveSceneLoadedListener(sceneListener_);
  sceneListener_ = 0;
}

void ProcessManager::ResolveTemplates() {
  struct Slot {
    // A reference to the member pointer, so assigning through a slot fills the field itself.
    // Fields already set are kept, and those still null are tried again on the next call.
    const engine::Template*& field;
    std::string_view path;
  };
  const Slot slots[] = {
      {WashingUpTemplate, kWashingUpPath},
      {FoodPuzzleTemplate, kFoodPuzzlePath},
      {CuttingFoodTemplate, kCuttingFoodPath},
      {BurnerAndSeasoningTemplate, kBurnerAndSeasoningPath},
      {CashRegisterTemplate, kCashRegisterPath},
      {PouringWaterTemplate, kPouringWaterPath},
      {TableCleaningTemplate, kTableCleaningPath},
      {KnifesharpeningTemplate, kKnifesharpeningPath},
      {FoodSelectionTemplate, kFoodSelectionPath},
  };
  for (const Slot& slot : slots)
    if (!slot.field) slot.field = engine::Resources::LoadTemplate(slot.path);
}

void ProcessManager::LoadProcessLevelTable() {
  std::string table =
      engine::Str("ProcessLevelTable", DataConfig::Get_Burner_SetProcessLevelTableID());
  // A missing table leaves the one held before, and the lookup runs against it.
  CsvUtil::parse(table);
  // With table ID 2 and stored level 5, this looks for the line "Level5" in "ProcessLevelTable2".
  // The cells are then copied, because LoadNextScene uses up LevelInfo while the table stays held.
  const std::vector<std::string>* line = CsvUtil::find(engine::Str("Level", Data::CurrentLevel()));
  if (line)
    LevelInfo.assign(line->begin(), line->end());
  else
    LevelInfo.assign(kDefaultOrder.begin(), kDefaultOrder.end());
  // Every level has a Burner phase.
  if (std::find(LevelInfo.begin(), LevelInfo.end(), "4") == LevelInfo.end())
    LevelInfo.push_back("4");
}

void ProcessManager::NextProcess(engine::GameObject* process, bool retry) {
  // The grill stage is hidden and reused for later phases, so it must not be destroyed here; a
  // mini-game object is.
  if (process && process != mainStageObject.get()) engine::Destroy(process);
  if (mainStageObject) mainStageObject->SetActive(false);
  // preProcess is empty until a first entry has been taken, in which case there is nothing to
  // offer again.
  if (retry && !preProcess.empty()) LevelInfo.insert(LevelInfo.begin(), preProcess);
  LoadNextScene();
}

void ProcessManager::LoadNextScene() {
  ResolveTemplates();
  // Each pass either returns on an empty list or removes one entry, so the loop ends.
  for (;;) {
    if (LevelInfo.empty()) {
      PlayMainGame(ProcessType::Result);
      return;
    }
    // Cleared on each pass, so an entry without a rule stays unplayable instead of inheriting the
    // previous result.
    canLoadScene = false;
    isMainGamePlaying = false;
    // With threshold 2, level 1 loses the entries marked firstLevelRule; with threshold 1, level 1
    // keeps them.
    const int threshold = DataConfig::Get_Disable_FirstStageMiniGameProcess() ? 2 : 1;
    if (const EntryRule* rule = RuleFor(ParseEntry(LevelInfo.front()))) {
      curProcessType = rule->type;
      // Burner and Seasoning leave the previous template in place, which is why InstantiateProcess
      // tests isMainGamePlaying before it looks at the template.
      if (rule->templateField) curProcessTemplate = this->*(rule->templateField);
      useSkyBox = rule->skyBox;
      isMainGamePlaying = rule->templateField == nullptr;
      // First-level rule, then the switch, then the interval; the first failure drops it.
      canLoadScene = !(rule->firstLevelRule && Global::_curLevel < threshold) && rule->played() &&
                     (!rule->interval || IntervalPasses(Global::_curLevel, rule->interval()));
    }
    // Copied before the erase, so a retry can put the same entry back at the front.
    preProcess = LevelInfo.front();
    LevelInfo.erase(LevelInfo.begin());
    if (canLoadScene) break;
  }
  if (engine::SceneManager::activeSceneName() == "StartScene")
    Global::LoadScene("GameScene");  // the process starts once that scene has loaded
  else
    InstantiateProcess();
}

void ProcessManager::SetLightingSettings(bool skyBox) {
  engine::RenderSettings& settings = engine::RenderSettings::Current();
  settings.ambientMode = skyBox ? engine::AmbientMode::Skybox : engine::AmbientMode::Flat;
  // FoodPuzzle has flat ambient light yet shares the darker colour of the skybox processes.
  // curProcessType must therefore be set before this runs.
  settings.ambientSkyColor = skyBox || curProcessType == ProcessType::FoodPuzzle
                                 ? engine::Color::Bytes(54, 58, 66, 255)
                                 : engine::Color::Bytes(192, 192, 192, 255);
}

void ProcessManager::InstantiateProcess() {
  SetLightingSettings(useSkyBox);
  if (isMainGamePlaying) {
    if (!mainStageObject)
      mainStageObject = engine::Instantiate(BurnerAndSeasoningTemplate, engine::Vector3(0, 0, 0),
                                            engine::Quaternion(1, 0, 0, 0));
    PlayMainGame(curProcessType);
    return;
  }
  const engine::Template* source = curProcessTemplate;
  if (!source && canLoadScene) {
    // Nothing can play this entry: move on rather than leave the player waiting.
    engine::Debug::LogWarning(engine::Str("ProcessManager: no template for process ",
                                          static_cast<int>(curProcessType), "; skipped"));
    // Calls back into LoadNextScene, which takes at least one more entry or ends at the result, so
    // the mutual calls stop when the list runs out.
    LoadNextScene();
    return;
  }
  if (!source) return;  // nothing selected (the scene was loaded by something else)
  curProcessObject =
      engine::Instantiate(source, engine::Vector3(0, 0, 0), engine::Quaternion(1, 0, 0, 0));
}

void ProcessManager::PlayMainGame(ProcessType type) {
  // An empty list in a fresh "GameScene" still ends at the completed panel.
  if (!mainStageObject && engine::SceneManager::activeSceneName() == "GameScene") {
    mainStageObject = engine::Instantiate(BurnerAndSeasoningTemplate, engine::Vector3(0, 0, 0),
                                          engine::Quaternion(1, 0, 0, 0));
  }
  // Reached when no stage is alive and the active scene is not "GameScene", or when none could be
  // created.
  if (!mainStageObject) {
    engine::Debug::LogWarning("ProcessManager: no grill stage to play on");
    return;
  }
  mainStageObject->SetActive(true);
  auto* stage = mainStageObject->GetComponentInChildren<MainGameStage>(true);
  if (!stage) return;
  switch (type) {
    case ProcessType::Burner:
      stage->GoToBurnerProcess();
      break;
    case ProcessType::Seasoning:
      stage->GoToSeasoningProcess();
      break;
    case ProcessType::Result:
      stage->ShowCompletedPanel();
      break;
    default:
      break;
  }
}

void ProcessManager::Debug_Next() {
  if (!canNextDebug) return;
  // While the grill stage plays, curProcessObject may be null; NextProcess accepts that and just
  // hides the stage.
  NextProcess(curProcessObject.get(), false);
  canNextDebug = false;
  // Runs on this component, which survives scene loads, so the skip is armed again even if the
  // scene changes during the wait.
  StartCoroutine(Global::Delay(0.5f, [this] { canNextDebug = true; }));
}
