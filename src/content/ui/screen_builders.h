// Builders of the shared screens that the play scenes place: the persistent
// screen mask, the coin counter and the level result screen. Each returns the
// root it made; every tappable part is named so that scripts and the bot can
// press it (ButtonClaim, ButtonWatchAds, ButtonRetry).
#pragma once

namespace engine {
class GameObject;
}

namespace ember::content {

// Resource path of one flying coin.
inline constexpr const char* kFlyingCoinPath = "UI/FlyingCoin";

// The screen mask ("UIMask", its own top canvas, kept across scenes); made once
// per run: later calls answer the existing one.
engine::GameObject* BuildUIMask();

// The coin counter "CoinLabel" with UICoin, at the top left of `parent` (a UI
// object under a canvas): the coin icon "CoinIcon" (plays "coin animation" when
// a coin lands) holding the number "TextCoin", and the effect layer for flying coins.
engine::GameObject* BuildUICoin(engine::GameObject* parent);

// The result screen "Result" filling `parent`: child 0 is the panel with the
// reward card, "ButtonWatchAds" (children "Image" and "Text"), "ButtonClaim"
// and the hidden "ButtonRetry". `levelObject` (may be null) is the play
// phase's level display, removed when the reward shows.
engine::GameObject* BuildResultScreen(engine::GameObject* parent,
                                      engine::GameObject* levelObject = nullptr);

// Templates these screens instantiate (the flying coin); safe to call again.
void RegisterScreenTemplates();

}  // namespace ember::content
