// Names of every UI sprite the game draws at start-up (RegisterUISprites).
// Screens look them up with engine::Resources::GetSprite(name).
#pragma once

namespace ember::sprites {

// Buttons: rounded, nine-sliced (border 40 px), white with a coloured fill.
inline constexpr const char* kButtonWhite = "UI_ButtonWhite";
inline constexpr const char* kButtonGreen = "UI_ButtonGreen";
inline constexpr const char* kButtonOrange = "UI_ButtonOrange";
inline constexpr const char* kButtonBlue = "UI_ButtonBlue";
inline constexpr const char* kButtonPurple = "UI_ButtonPurple";  // rewarded advert
inline constexpr const char* kButtonLocked = "UI_ButtonLocked";  // grey, disabled look
// Panels: nine-sliced rounded cards.
inline constexpr const char* kPanel = "UI_Panel";            // white card
inline constexpr const char* kPanelCream = "UI_PanelCream";  // warm card
inline constexpr const char* kPanelDark = "UI_PanelDark";    // translucent dark pill
inline constexpr const char* kRibbon = "UI_Ribbon";          // title banner
inline constexpr const char* kWhite = "UI_White";            // plain white (overlays, fills)
// Progress bars: nine-sliced frame and fill.
inline constexpr const char* kBarFrame = "UI_BarFrame";
inline constexpr const char* kBarFill = "UI_BarFill";
inline constexpr const char* kBarFillOrange = "UI_BarFillOrange";
inline constexpr const char* kBarMarker = "UI_BarMarker";  // target-range tick
// Rewards.
inline constexpr const char* kStar = "UI_Star";
inline constexpr const char* kStarEmpty = "UI_StarEmpty";
inline constexpr const char* kCoin = "UI_Coin";
inline constexpr const char* kKey = "UI_Key";
inline constexpr const char* kKeyLock = "UI_KeyLock";  // empty key slot
inline constexpr const char* kLock = "UI_Lock";
inline constexpr const char* kShine = "UI_Shine";  // rays behind a reward
inline constexpr const char* kConfetti = "UI_Confetti";
// Speech clouds and reactions.
inline constexpr const char* kCloud = "UI_Cloud";
inline constexpr const char* kCloudVip = "UI_CloudVip";
inline constexpr const char* kEmotionGood = "UI_EmotionGood";  // heart
inline constexpr const char* kEmotionBad = "UI_EmotionBad";    // angry puff
inline constexpr const char* kEmotionWow = "UI_EmotionWow";    // sparkle smile
// Icons.
inline constexpr const char* kIconAd = "UI_IconAd";  // film / play
inline constexpr const char* kIconStore = "UI_IconStore";
inline constexpr const char* kIconUpgrade = "UI_IconUpgrade";
inline constexpr const char* kIconSettings = "UI_IconSettings";
inline constexpr const char* kIconRetry = "UI_IconRetry";
inline constexpr const char* kIconClose = "UI_IconClose";
inline constexpr const char* kIconCheck = "UI_IconCheck";
inline constexpr const char* kIconArrowRight = "UI_IconArrowRight";
inline constexpr const char* kIconArrowLeft = "UI_IconArrowLeft";
inline constexpr const char* kFinger = "UI_Finger";  // guide hand
inline constexpr const char* kSwitchOn = "UI_SwitchOn";
inline constexpr const char* kSwitchOff = "UI_SwitchOff";
// Store slots: owned, owned mystery, for sale ("?"), mystery for sale, highlighted by the draw.
inline constexpr const char* kSlotOwned = "UI_SlotOwned";
inline constexpr const char* kSlotMysteryOwned = "UI_SlotMysteryOwned";
inline constexpr const char* kSlotRandom = "UI_SlotRandom";
inline constexpr const char* kSlotMysteryRandom = "UI_SlotMysteryRandom";
inline constexpr const char* kSlotHighlight = "UI_SlotHighlight";
// Store header bands, one per family.
inline constexpr const char* kStoreBandTable = "UI_StoreBandTable";
inline constexpr const char* kStoreBandBurner = "UI_StoreBandBurner";
inline constexpr const char* kStoreBandNozzle = "UI_StoreBandNozzle";
inline constexpr const char* kStoreBandKnife = "UI_StoreBandKnife";
inline constexpr const char* kStoreTab = "UI_StoreTab";  // white tab with a rounded top
// The VIP strip of the start screen.
inline constexpr const char* kCustomerServed = "UI_CustomerServed";
inline constexpr const char* kCustomerCurrent = "UI_CustomerCurrent";
inline constexpr const char* kCustomerServedOrange = "UI_CustomerServedOrange";
inline constexpr const char* kVipCurrentOrange = "UI_VipCurrentOrange";
inline constexpr const char* kCustomerLocked = "UI_CustomerLocked";
inline constexpr const char* kVipSlot = "UI_VipSlot";  // the VIP slot before it comes
inline constexpr const char* kVipBadge = "UI_VipBadge";
inline constexpr const char* kVipOrder = "UI_VipOrder";  // level badge of a visit
inline constexpr const char* kLevelBadge = "UI_LevelBadge";
// Customer portraits: kPortraitPrefix + 1..5, and the VIP one.
inline constexpr const char* kPortraitPrefix = "Portrait_Customer";
inline constexpr const char* kPortraitVip = "Portrait_Vip";
// Item icons are "Item_" + item name (content/catalogue).
// Also registered under short aliases: "EmotionGood", "EmotionBad", "Hand",
// "RoundedButton", "Shine", "SpeechCloud", "Star".

}  // namespace ember::sprites
