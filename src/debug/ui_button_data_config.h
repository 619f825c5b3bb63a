// One button of the tuning panel: it shows a tuning value's local copy and
// edits it (a switch flips; numbers and names go through the edit panel).
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/engine.h"

namespace engine::ui {
class Text;
}

namespace ember {

// The tuning values a button can edit, by their local property's name.
enum class ValueLinked : int {
  None = 0,
  AdInterval,
  OfferBonusRate,
  HapticTypes_BurnerProcess,
  HapticTypes_SeasoningProcess,
  TurnTableSpeed_BurnerProcess,
  ProcessSpeed_BurnerProcess,
  SwipMoveSpeed_BurnerProcess,
  ProcessRange_BurnerProcess,
  Disable_BurnedState,
  Skip_SeasoningProcess,
  ProcessSpeed_SeasoningProcess,
  SwipMoveSpeed_SeasoningProcess,
  LevelTableId,
  Burner_PositionType_SeasoningProcess,
  KeyAppearenceRate,
  ChestBonusItemCategories,
  ResultSoundVariation_BurnerProcess,
  IsConsecutiveKeyAppearence,
  Burner_VipCustomerInterval,
  Burner_VipCustomerBonusRate,
  Burner_GauageType_SeasoningProcess,
  Disable_ChestBonus,
  Burner_SortPuzzleType,
  Burner_RoomDecoration_AdButtonRate,
  Burner_Disable_WashingupProcess,
  Burner_Disable_CuttingFoodProcess,
  Bunrer_VIpCustomerPlayType,
  Burner_ClearPoint_WashingupProcess,
  Burner_WashableRange_WashingupProcess,
  Burner_KnifeSpeed_CuttingFoodProcess,
  Burner_CuttingSpeed_CuttingFoodProcess,
  Burner_TimelimitSeconds_FoodPuzzleProcess,
  Burner_Timelimit_FoodPuzzleProcess,
  Disable_FirstStageMiniGameProcess,
  Burner_PuzzleLevelType_FoodPuzzleProcess,
  Burner_Disable_GameUIProcess,
  Burner_Disable_RewardVideoProcess,
  Burner_Disable_RegisterProcess,
  Burner_DisablePictograph_Process,
  Burner_Disable_PouringWaterProcess,
  Burner_ResultScreenTime_MiniGameProcess,
  Burner_Disable_RetryProcess,
  Burner_Disable_TablecleaningProcess,
  Burner_WasshingUpInterval,
  Burner_FoodPuzzleInterval,
  Burner_CuttingFoodInterval,
  Burner_PourWaterInterval,
  Burner_RegisterInterval,
  Burner_TableCleaningInterval,
  Burner_Disable_KnifeSharpeningProcess,
  Burner_KnifeSharpeningInterval,
  Burner_CleaningRange_TableCleaningProcess,
  is_gdpr_countries,
  Burner_FoodSelectionInterval,
  Burner_Disable_FoodSelectionProcess,
  Burner_ResultCoinTwoStarSetValue,
  Burner_ResultCoinThreeStarSetValue,
  Burner_WatchAdsSetCoin,
  Burner_SetProcessLevelTableID,
  Count,
};

enum class ValueKind { None, Integer, Float, Switch, String };

// The name and kind of a linked value.
std::string_view ValueLinkedName(ValueLinked value);
ValueKind KindOf(ValueLinked value);

class UIButtonDataConfig : public engine::Component {
 public:
  ValueLinked valueLinked = ValueLinked::None;
  engine::Ref<engine::ui::Text> ButtonText;  // the first child's text
  std::string DefaultText;                   // its first content: the value's label
  std::string StringValue;                   // the value as shown
  ValueKind ValueType = ValueKind::None;     // switches show as strings

  void ButtonClicked();
  // The edit panel's confirm: reads the edit field; text that does not read as
  // the value's kind changes nothing.
  void UpdateValue();
  // Applies a typed text as UpdateValue does; false when it did not read.
  bool ApplyText(const std::string& typed);

  void Start() override;

 private:
  void ReadValue();
  void ShowLabel();
};

}  // namespace ember
