#include "autoplay/watchdog.h"

#include "flow/global.h"
#include "flow/process_manager.h"
#include "flow/process_type.h"
#include "platform/engine/engine.h"
#include "platform/engine/prefs/prefs.h"

namespace autoplay {

namespace {

// The counter that names the layout a mini-game plays; empty where it has none.
const char* LayoutKey(int process) {
  switch (static_cast<ProcessType>(process)) {
    case ProcessType::WashingUp:
      return "WashingUp_Level";
    case ProcessType::FoodPuzzle:
      return "FoodPuzzle_Level";
    case ProcessType::CuttingFood:
      return "CutFood_Level";
    case ProcessType::CashRegister:
      return "CashRegister_Level";
    case ProcessType::FoodSelection:
      return "FoodSelection_Level";
    default:
      return "";
  }
}

const char* ProcessName(int process) {
  switch (static_cast<ProcessType>(process)) {
    case ProcessType::WashingUp:
      return "washing up";
    case ProcessType::FoodPuzzle:
      return "food puzzle";
    case ProcessType::CuttingFood:
      return "cutting food";
    case ProcessType::Burner:
      return "burner";
    case ProcessType::Seasoning:
      return "seasoning";
    case ProcessType::CashRegister:
      return "cash register";
    case ProcessType::PouringWater:
      return "pouring water";
    case ProcessType::TableCleaning:
      return "table cleaning";
    case ProcessType::Knifesharpening:
      return "knife sharpening";
    case ProcessType::FoodSelection:
      return "food selection";
    case ProcessType::Result:
      return "result";
  }
  return "none";
}

}  // namespace

std::string Describe(const Stall& s) {
  std::string text = "the bot made no progress for " + std::to_string(static_cast<int>(s.seconds)) +
                     " s: level " + std::to_string(s.level) + ", process " +
                     std::to_string(s.process) + " (" + ProcessName(s.process) + "), layout " +
                     (s.layout > 0 ? std::to_string(s.layout) : std::string("-")) + ", scene " +
                     s.scene + ", frame " + std::to_string(s.frame);
  return text;
}

void Watchdog::Observe(engine::World& world, size_t levelsFinished) {
  if (stall_) return;
  double now = world.time().unscaledTime;
  const std::string& scene = world.activeSceneName();
  ProcessManager* pm = ProcessManager::instance;
  int process = pm ? static_cast<int>(pm->curProcessType) : 0;
  engine::GameObject* object = pm ? pm->curProcessObject.get() : nullptr;
  uint64_t objectId = object ? object->GetInstanceID() : 0;
  if (scene != scene_ || process != process_ || objectId != processObject_ ||
      levelsFinished != levels_) {
    scene_ = scene;
    process_ = process;
    processObject_ = objectId;
    levels_ = levelsFinished;
    since_ = now;
    return;
  }
  if (now - since_ < limit_) return;
  Stall s;
  s.level = Global::_curLevel;
  s.process = process;
  const char* key = LayoutKey(process);
  s.layout = *key ? engine::PlayerPrefs::GetInt(key, 1) : 0;
  s.scene = scene;
  s.frame = world.time().frameCount;
  s.seconds = now - since_;
  stall_ = s;
}

}  // namespace autoplay
