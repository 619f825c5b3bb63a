/*
 * Maps each process type to a lesson name and uses it to ask the tutorial store whether a hint is
 * still needed, or to record that it no longer is. Both hint functions go through the same
 * mapping, so what one marks the other finds.
 */
#include "minigames/common/start_hint.h"

#include "platform/engine/engine.h"
#include "progression/tutorial_hand.h"

namespace ember::start_hint {

std::string LessonOf(ProcessType type) {
  switch (type) {
    case ProcessType::WashingUp:
      return "WashingUp";
    case ProcessType::FoodPuzzle:
      return "FoodPuzzle";
    case ProcessType::CuttingFood:
      return "CuttingFood";
    case ProcessType::Knifesharpening:
      return "KnifeSharpening";
    case ProcessType::FoodSelection:
      return "FoodSelection";
    case ProcessType::CashRegister:
      return "CashRegister";
    case ProcessType::PouringWater:
      return "PouringWater";
    case ProcessType::TableCleaning:
      return "TableCleaning";
    default:
      // A type without a case is named by its number: value 42 gives "MiniGame42".
      return "MiniGame" + std::to_string(static_cast<int>(type));
  }
}

void HideIfLearnt(ProcessType type, engine::GameObject* hint) {
  if (hint && TutorialHand::Learnt(LessonOf(type))) hint->SetActive(false);
}

void Done(ProcessType type, engine::GameObject* hint) {
  if (hint) hint->SetActive(false);
  const std::string lesson = LessonOf(type);
  // Repeated calls mark the lesson only once.
  if (!TutorialHand::Learnt(lesson)) TutorialHand::MarkLearnt(lesson);
}

}  // namespace ember::start_hint
