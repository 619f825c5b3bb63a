// Every key the game keeps in the preferences store, with its type and the
// value a read gives when the key is absent. The tuning values' local keys are
// in config/data_config_table.h; the store families add "SelectedItem" and
// "SelectedIndex" to their family key.
#pragma once

#include <array>
#include <string_view>

namespace PrefsKeys {

inline constexpr std::string_view currentCoin = "currentCoin";
inline constexpr std::string_view currentLevel = "currentLevel";
inline constexpr std::string_view CurrentVipLevel = "CurrentVipLevel";
inline constexpr std::string_view Sound = "Sound";
inline constexpr std::string_view Vibrate = "Vibrate";
inline constexpr std::string_view DataConfigMode = "DataConfigMode";
inline constexpr std::string_view burners = "burners";
inline constexpr std::string_view decorations = "decorations";
inline constexpr std::string_view nozzles = "nozzles";
inline constexpr std::string_view kitchenknifes = "kitchenknifes";
inline constexpr std::string_view SelectedItemSuffix = "SelectedItem";
inline constexpr std::string_view SelectedIndexSuffix = "SelectedIndex";
inline constexpr std::string_view KeysCollected = "KeysCollected";
inline constexpr std::string_view LatestLevelReceivedKey = "LatestLevelReceivedKey";
inline constexpr std::string_view ChestBonusIgnoreItems = "ChestBonusIgnoreItems";
inline constexpr std::string_view MysteryBonus = "MysteryBonus";
inline constexpr std::string_view levelPlayCount = "levelPlayCount";
inline constexpr std::string_view countTimeUnlockMysteryItem = "countTimeUnlockMysteryItem";
inline constexpr std::string_view CurrentUpgradeInteriorLevel = "CurrentUpgradeInteriorLevel";
inline constexpr std::string_view LatestVipLevel = "LatestVipLevel";
inline constexpr std::string_view WashingUp_Level = "WashingUp_Level";
inline constexpr std::string_view FoodPuzzle_Level = "FoodPuzzle_Level";
inline constexpr std::string_view CutFood_Level = "CutFood_Level";
inline constexpr std::string_view FoodSelection_Level = "FoodSelection_Level";
inline constexpr std::string_view CashRegister_Level = "CashRegister_Level";
inline constexpr std::string_view GdprAnalyticsSupport = "GDPR/AnalyticsSupport";
inline constexpr std::string_view GdprAdvertising = "GDPR/Advertising";
inline constexpr std::string_view GdprCheckState = "GDPR/gdpr_check_state";
inline constexpr std::string_view AppRating = "AppRating";
inline constexpr std::string_view ActiveBottonBannerADS = "Self/ActiveBottonBannerADS";
inline constexpr std::string_view user_property_seed = "user_property_seed";
// One switch per gesture a newcomer is shown ("Tutorial/Burner"): 1 once done.
inline constexpr std::string_view TutorialPrefix = "Tutorial/";
// A number drawn once per install: the remote configuration's percent
// conditions hash it, so a player stays in one share of players.
inline constexpr std::string_view install_id = "install_id";
// The mini-games whose coins the level being played has paid ("12:4,9": level
// 12, process types 4 and 9), so a level played again after the game was
// killed does not pay them twice.
inline constexpr std::string_view MiniGamesPaid = "MiniGamesPaid";

// Caps some setters apply before they write (the smaller value is stored).
inline constexpr int kMaxKeysCollected = 3;
inline constexpr int kMaxMysteryBonus = 100;
inline constexpr int kMaxAppRating = 5;

enum class KeyType { Int, Switch, String };

struct KeyInfo {
  std::string_view key;
  KeyType type;
  int intDefault;  // for Int and Switch; strings default to empty text
};

// The fixed keys (the families and their selections are listed by family key).
inline constexpr std::array kCatalogue = {
    KeyInfo{currentCoin, KeyType::Int, 0},
    KeyInfo{currentLevel, KeyType::Int, 1},
    KeyInfo{CurrentVipLevel, KeyType::Int, 1},
    KeyInfo{Sound, KeyType::Switch, 1},
    KeyInfo{Vibrate, KeyType::Switch, 1},
    KeyInfo{DataConfigMode, KeyType::Int, 0},
    KeyInfo{burners, KeyType::String, 0},
    KeyInfo{decorations, KeyType::String, 0},
    KeyInfo{nozzles, KeyType::String, 0},
    KeyInfo{kitchenknifes, KeyType::String, 0},
    KeyInfo{KeysCollected, KeyType::Int, 0},
    KeyInfo{LatestLevelReceivedKey, KeyType::Int, 0},
    KeyInfo{ChestBonusIgnoreItems, KeyType::String, 0},
    KeyInfo{MysteryBonus, KeyType::Int, 0},
    KeyInfo{levelPlayCount, KeyType::Int, 0},
    KeyInfo{countTimeUnlockMysteryItem, KeyType::Int, 0},
    KeyInfo{CurrentUpgradeInteriorLevel, KeyType::Int, 0},
    KeyInfo{LatestVipLevel, KeyType::Int, 0},
    KeyInfo{WashingUp_Level, KeyType::Int, 1},
    KeyInfo{FoodPuzzle_Level, KeyType::Int, 1},
    KeyInfo{CutFood_Level, KeyType::Int, 1},
    KeyInfo{FoodSelection_Level, KeyType::Int, 1},
    KeyInfo{CashRegister_Level, KeyType::Int, 1},
    KeyInfo{GdprAnalyticsSupport, KeyType::Switch, 0},
    KeyInfo{GdprAdvertising, KeyType::Switch, 0},
    KeyInfo{GdprCheckState, KeyType::Int, 0},
    KeyInfo{AppRating, KeyType::Int, 0},
    KeyInfo{ActiveBottonBannerADS, KeyType::Switch, 0},
    KeyInfo{user_property_seed, KeyType::Int, 0},
    KeyInfo{install_id, KeyType::Int, 0},
    KeyInfo{MiniGamesPaid, KeyType::String, 0},
};

}  // namespace PrefsKeys
