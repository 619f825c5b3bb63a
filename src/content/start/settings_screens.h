// The screens beside play: the settings panel (start screen and levels), the
// quit dialog, the data-use consent screen (start screen) and the rating
// prompt (the level result). Each is named so that scripts and the bot can
// press it: "ButtonSetting", "ButtonCloseSettings", "ToggleSound",
// "ToggleVibration", "ButtonPrivacyPolicy", "ButtonTerms", "ButtonQuitYes",
// "ButtonQuitNo", "ButtonConsentNext", "ButtonConsentAgree", "ButtonNotNow",
// "ButtonCancel", "ButtonSubmit", "ButtonStar1" .. "ButtonStar5".
#pragma once

namespace engine {
class GameObject;
}

namespace ember::content {

// The settings canvas of a play scene: panel, back button, and in a level the
// pause; on the start screen also the settings button, quit dialog and consent.
engine::GameObject* BuildSettingsCanvas(bool inLevel);
// Registers the settings canvas with the start and game scenes.
void RegisterSettingsContent();

}  // namespace ember::content
