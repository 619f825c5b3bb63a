// The one list of tuning values. Each row: the value's name (also its local
// key in the preferences store), its remote-configuration key, its type (Int,
// Float, Bool, String), its default, the fallback a remote read passes, and the
// type and value registered as the in-app default (Long, Double, Boolean, String),
// and for numbers the range the game plays with: a remote value outside it (or
// not finite) is refused and the default stands. A grill speed of 0 never
// cooks and one of 1e9 overflows; the speed and range factors are bounded where
// levels are still played through at both ends. So are the cutting food's: a
// few hundred cuts outlast what a player (and the bot) keeps at one board, and
// a knife ten times as fast as the finger overshoots every stroke.
// Everything else (resolvers, local properties, the in-app defaults, the
// remote-values report, the debug panel's list) is derived from this list.
//
// Order matters: the remote-values report lists the values in this order.
#pragma once

// clang-format off
#define EMBER_TUNING_VALUES(X) \
  /* Whole numbers */ \
  X(AdInterval, "AdInterval", Int, 15000, 15000, Long, 15000, Range(0, 3600000)) \
  X(Bunrer_VIpCustomerPlayType, "Bunrer_VIpCustomerPlayType", Int, 0, 0, Long, 0, Range(0, 1)) \
  X(Burner_ClearPoint_WashingupProcess, "Burner_ClearPoint_WashingupProcess", Int, 70, 70, Long, 70, Range(1, 100)) \
  X(Burner_CuttingFoodInterval, "Burner_CuttingFoodInterval", Int, 5, 5, Long, 5, Range(-1000, 1000)) \
  X(Burner_CuttingSpeed_CuttingFoodProcess, "Burner_CuttingSpeed_CuttingFoodProcess", Int, 100, 100, Long, 100, Range(1, 150)) \
  X(Burner_FoodPuzzleInterval, "Burner_FoodPuzzleInterval", Int, 5, 5, Long, 5, Range(-1000, 1000)) \
  X(Burner_FoodSelectionInterval, "Burner_FoodSelectionInterval", Int, 5, 5, Long, 5, Range(-1000, 1000)) \
  X(Burner_GauageType_SeasoningProcess, "Burner_GauageType_SeasoningProcess", Int, 0, 0, Long, 0, Range(0, 1)) \
  X(Burner_KnifeSharpeningInterval, "Burner_KnifeSharpeningInterval", Int, 5, 5, Long, 5, Range(-1000, 1000)) \
  X(Burner_KnifeSpeed_CuttingFoodProcess, "Burner_KnifeSpeed_CuttingFoodProcess", Int, 100, 100, Long, 100, Range(10, 300)) \
  X(Burner_MysteriousBonus_AdditionValue1, "Burner_MysteriousBonus_AdditionValue1", Int, 34, 0, Long, 34, Range(0, 100)) \
  X(Burner_MysteriousBonus_AdditionValue2, "Burner_MysteriousBonus_AdditionValue2", Int, 17, 0, Long, 17, Range(0, 100)) \
  X(Burner_MysteriousBonus_ValueSwitchTimes, "Burner_MysteriousBonus_ValueSwitchTimes", Int, 2, 0, Long, 2, Range(0, 100)) \
  X(Burner_PositionType_SeasoningProcess, "Burner_PositionType_SeasoningProcess", Int, 0, 0, Long, 0, Range(0, 1)) \
  X(Burner_PourWaterInterval, "Burner_PourWaterInterval", Int, 5, 5, Long, 5, Range(-1000, 1000)) \
  X(Burner_PuzzleLevelType_FoodPuzzleProcess, "Burner_PuzzleLevelType_FoodPuzzleProcess", Int, 1, 1, Long, 1, Range(0, 2)) \
  X(Burner_RegisterInterval, "Burner_RegisterInterval", Int, 5, 5, Long, 5, Range(-1000, 1000)) \
  X(Burner_ResultCoinThreeStarSetValue, "Burner_ResultCoinThreeStarSetValue", Int, 30, 30, Long, 30, Range(1, 1000)) \
  X(Burner_ResultCoinTwoStarSetValue, "Burner_ResultCoinTwoStarSetValue", Int, 20, 20, Long, 20, Range(1, 1000)) \
  X(Burner_ResultScreenTime_MiniGameProcess, "Burner_ResultScreenTime_MiniGameProcess", Int, 1000, 1000, Long, 1000, Range(0, 60000)) \
  X(Burner_RoomDecoration_AdButtonRate, "Burner_RoomDecoration_AdButtonRate", Int, 50, 50, Long, 50, Range(0, 100)) \
  X(Burner_SetProcessLevelTableID, "Burner_SetProcessLevelTableID", Int, 1, 1, Long, 1, Range(0, 1000)) \
  X(Burner_SortPuzzleType, "Burner_SortPuzzleType", Int, 0, 0, Long, 0, Range(0, 1)) \
  X(Burner_TableCleaningInterval, "Burner_TableCleaningInterval", Int, 5, 5, Long, 5, Range(-1000, 1000)) \
  X(Burner_TimelimitSeconds_FoodPuzzleProcess, "Burner_TimelimitSeconds_FoodPuzzleProcess", Int, 30, 30, Long, 30, Range(5, 600)) \
  X(Burner_VipCustomerBonusRate, "Burner_VipCustomerBonusRate", Int, 5, 5, Long, 5, Range(1, 100)) \
  X(Burner_VipCustomerInterval, "Burner_VipCustomerInterval", Int, 5, 5, Long, 5, Range(0, 100)) \
  X(Burner_WasshingUpInterval, "Burner_WasshingUpInterval", Int, 5, 5, Long, 5, Range(-1000, 1000)) \
  X(Burner_WatchAdsSetCoin, "Burner_WatchAdsSetCoin", Int, 100, 100, Long, 100, Range(1, 1000)) \
  X(HapticTypes_BurnerProcess, "Burner_HapticTypes_BurnerProcess", Int, 0, 0, Long, 0, Range(0, 6)) \
  X(HapticTypes_SeasoningProcess, "Burner_HapticTypes_SeasoningProcess", Int, 0, 0, Long, 0, Range(0, 6)) \
  X(ResultSoundVariation_BurnerProcess, "Burner_ResultSoundVariation_BurnerProcess", Int, 0, 0, Long, 0, Range(0, 2)) \
  /* Decimals; the six speed and range factors are registered as the whole number 1 */ \
  X(Burner_CleaningRange_TableCleaningProcess, "Burner_CleaningRange_TableCleaningProcess", Float, 1.0, 1.0, Double, 1.0, Range(0, 10)) \
  X(Burner_WashableRange_WashingupProcess, "Burner_WashableRange_WashingupProcess", Float, 1.0, 1.0, Double, 1.0, Range(0, 10)) \
  X(KeyAppearenceRate, "KeyAppearenceRate", Float, 25.0, 25.0, Double, 25.0, Range(0, 100)) \
  X(OfferBonusRate, "OfferBonusRate", Float, 25.0, 25.0, Double, 25.0, Range(0, 100)) \
  X(ProcessRange_BurnerProcess, "Burner_ProcessRange_BurnerProcess", Float, 1.0, 1.0, Long, 1, Range(0.5, 4)) \
  X(ProcessSpeed_BurnerProcess, "Burner_ProcessSpeed_BurnerProcess", Float, 1.0, 1.0, Long, 1, Range(0.75, 4)) \
  X(ProcessSpeed_SeasoningProcess, "Burner_ProcessSpeed_SeasoningProcess", Float, 1.0, 1.0, Long, 1, Range(0.5, 4)) \
  X(SwipMoveSpeed_BurnerProcess, "Burner_SwipMoveSpeed_BurnerProcess", Float, 1.0, 1.0, Long, 1, Range(0.75, 1.5)) \
  X(SwipMoveSpeed_SeasoningProcess, "Burner_SwipMoveSpeed_SeasoningProcess", Float, 1.0, 1.0, Long, 1, Range(0.25, 4)) \
  X(TurnTableSpeed_BurnerProcess, "Burner_TurnTableSpeed_BurnerProcess", Float, 1.0, 1.0, Long, 1, Range(0, 4)) \
  /* Switches (stored locally as 1 or 0) */ \
  X(Burner_DisablePictograph_Process, "Burner_DisablePictograph_Process", Bool, false, false, Boolean, false, NoRange) \
  X(Burner_Disable_CuttingFoodProcess, "Burner_Disable_CuttingFoodProcess", Bool, false, false, Boolean, false, NoRange) \
  X(Burner_Disable_FoodSelectionProcess, "Burner_Disable_FoodSelectionProcess", Bool, false, false, Boolean, false, NoRange) \
  X(Burner_Disable_GameUIProcess, "Burner_Disable_GameUIProcess", Bool, false, false, Boolean, false, NoRange) \
  X(Burner_Disable_KnifeSharpeningProcess, "Burner_Disable_KnifeSharpeningProcess", Bool, false, false, Boolean, false, NoRange) \
  X(Burner_Disable_PouringWaterProcess, "Burner_Disable_PouringWaterProcess", Bool, false, false, Boolean, false, NoRange) \
  X(Burner_Disable_RegisterProcess, "Burner_Disable_RegisterProcess", Bool, false, false, Boolean, false, NoRange) \
  X(Burner_Disable_RetryProcess, "Burner_Disable_RetryProcess", Bool, false, false, Boolean, false, NoRange) \
  X(Burner_Disable_RewardVideoProcess, "Burner_Disable_RewardVideoProcess", Bool, false, false, Boolean, false, NoRange) \
  X(Burner_Disable_TablecleaningProcess, "Burner_Disable_TablecleaningProcess", Bool, false, false, Boolean, false, NoRange) \
  X(Burner_Disable_WashingupProcess, "Burner_Disable_WashingupProcess", Bool, false, false, Boolean, false, NoRange) \
  X(Burner_Timelimit_FoodPuzzleProcess, "Burner_Timelimit_FoodPuzzleProcess", Bool, false, false, Boolean, false, NoRange) \
  X(Disable_BurnedState, "Buner_Disable_BurnedState", Bool, false, false, Boolean, false, NoRange) \
  X(Disable_ChestBonus, "Disable_ChestBonus", Bool, false, false, Boolean, false, NoRange) \
  X(Disable_FirstStageMiniGameProcess, "Disable_FirstStageMiniGameProcess", Bool, false, false, Boolean, false, NoRange) \
  X(IsConsecutiveKeyAppearence, "IsConsecutiveKeyAppearence", Bool, false, false, Boolean, false, NoRange) \
  X(Skip_SeasoningProcess, "Burner_Skip_SeasoningProcess", Bool, false, false, Boolean, false, NoRange) \
  X(is_gdpr_countries, "is_gdpr_countries", Bool, false, false, Boolean, false, NoRange) \
  /* Names */ \
  X(ChestBonusItemCategories, "ChestBonusItemCategories", String, "b1,b2", "b1,b2", String, "b1,b2", NoRange) \
  X(LevelTableId, "LevelTableId", String, "Levels", "Levels", String, "Levels", NoRange)
// clang-format on
