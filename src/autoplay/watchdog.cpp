/*
 * Times how long a run goes without change and words the report. Observe compares the scene,
 * process, process object and finished-level count with the last ones stored, and any difference
 * restarts the clock. Once the limit is reached it fills one Stall, which later calls leave
 * untouched. Describe turns such a record into text, using the same process table.
 */
#include "autoplay/watchdog.h"

#include "flow/global.h"
#include "flow/process_manager.h"
#include "flow/process_type.h"
#include "platform/engine/engine.h"
#include "platform/engine/prefs/prefs.h"

namespace autoplay {

namespace {

// Each process by name, with the counter that names the layout it plays
// (empty where it has none).
struct ProcessRow {
  ProcessType type;
  const char* name;
  const char* layoutKey;
};
constexpr ProcessRow kProcesses[] = {
    {ProcessType::WashingUp, "washing up", "WashingUp_Level"},
    {ProcessType::FoodPuzzle, "food puzzle", "FoodPuzzle_Level"},
    {ProcessType::CuttingFood, "cutting food", "CutFood_Level"},
    {ProcessType::Burner, "burner", ""},
    {ProcessType::Seasoning, "seasoning", ""},
    {ProcessType::CashRegister, "cash register", "CashRegister_Level"},
    {ProcessType::PouringWater, "pouring water", ""},
    {ProcessType::TableCleaning, "table cleaning", ""},
    {ProcessType::Knifesharpening, "knife sharpening", ""},
    {ProcessType::FoodSelection, "food selection", "FoodSelection_Level"},
    {ProcessType::Result, "result", ""},
};

const ProcessRow* RowOf(int process) {
  for (const ProcessRow& row : kProcesses)
    if (static_cast<int>(row.type) == process) return &row;
  return nullptr;
}

}  // namespace

// A process without a row prints as "none", a layout of 0 as "-", and seconds lose their fraction:
// 120.9 prints as 120.
std::string Describe(const Stall& s) {
  std::string text = "the bot made no progress for " + std::to_string(static_cast<int>(s.seconds)) +
                     " s: level " + std::to_string(s.level) + ", process " +
                     std::to_string(s.process) + " (" +
                     (RowOf(s.process) ? RowOf(s.process)->name : "none") + "), layout " +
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
  // With no ProcessManager the process reads 0, which still differs from the initial -1, so the
  // first call starts the clock.
  if (scene != scene_ || process != process_ || objectId != processObject_ ||
      levelsFinished != levels_) {
    scene_ = scene;
    process_ = process;
    processObject_ = objectId;
    levels_ = levelsFinished;
    since_ = now;
    return;
  }
  // Reaching the limit exactly counts: with a limit of 120 and the last change at 30 s, 149.9 s
  // returns and 150 s records.
  if (now - since_ < limit_) return;
  Stall s;
  s.level = Global::_curLevel;
  s.process = process;
  const ProcessRow* row = RowOf(process);
  // An empty key or a missing row gives layout 0; a counter not stored yet reads as 1.
  s.layout = row && *row->layoutKey ? engine::PlayerPrefs::GetInt(row->layoutKey, 1) : 0;
  s.scene = scene;
  s.frame = world.time().frameCount;
  s.seconds = now - since_;
  stall_ = s;
}

}  // namespace autoplay
