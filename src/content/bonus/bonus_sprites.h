// Pictures of the bonus screens, drawn once at start-up.
#pragma once

namespace ember::content {

namespace bonus_sprites {
inline constexpr const char* kChestClosed = "UI_ChestClosed";
inline constexpr const char* kChestOpen = "UI_ChestOpen";
inline constexpr const char* kGiftBox = "UI_GiftBox";
inline constexpr const char* kGiftLid = "UI_GiftLid";
inline constexpr const char* kMysteryCard = "UI_MysteryCard";
}  // namespace bonus_sprites

void RegisterBonusSprites();

}  // namespace ember::content
