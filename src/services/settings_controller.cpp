/*
 * Opens and closes the settings panel, stores each switch as it changes and applies it to the
 * running game. Start and Open copy stored values into the toggles without notifying, so filling
 * them does not run the change handlers. When pausesPlay is set, Open saves the time scale and
 * stops game time; Close, or OnDestroy if the panel was still open, gives the saved scale back.
 */
#include "services/settings_controller.h"

#include "flow/data.h"
#include "flow/global.h"
#include "flow/sound_manager.h"
#include "platform/engine/audio/audio_listener.h"
#include "platform/engine/prefs/prefs.h"
#include "platform/engine/ui/toggle.h"
#include "platform/services/browser.h"
#include "platform/services/haptics.h"
#include "services/back_button.h"
#include "services/local_push_notification.h"

namespace ember {

namespace {
const int kResetHook = engine::World::AddResetHook([] { SettingsController::instance = nullptr; });

void PlaySelect() {
  if (SoundManager::instance) SoundManager::instance->PlaySound_SELECT();
}
}  // namespace

void SettingsController::Awake() {
  instance = this;
}

void SettingsController::OnDestroy() {
  // A scene change with the panel open must not leave the game paused.
  if (paused_) engine::Time::SetTimeScale(pausedTimeScale_);
  if (instance.get() == this) instance = nullptr;
}

void SettingsController::Start() {
  // Without notifying: setting the toggles from the store is not a change.
  if (toggleSound) toggleSound->SetIsOnWithoutNotify(Data::isSoundOn());
  if (toggleVibration) toggleVibration->SetIsOnWithoutNotify(Data::isVibrationOn());
  bool mute = MuteWhenUnfocused();
  if (toggleMuteWhenUnfocused) toggleMuteWhenUnfocused->SetIsOnWithoutNotify(mute);
  if (toggleDailyReminder)
    toggleDailyReminder->SetIsOnWithoutNotify(LocalPushNotification::DailyReminderOn());
  // Applied even when the panel has no such toggle, because the stored choice holds without one.
  engine::AudioListener::SetMuteWhenUnfocused(mute);
}

bool SettingsController::MuteWhenUnfocused() {
  return engine::PlayerPrefs::GetInt(kMuteWhenUnfocusedKey, 1) != 0;
}

void SettingsController::OnMuteWhenUnfocusedChange(bool on) {
  Data::SaveInt(kMuteWhenUnfocusedKey, on ? 1 : 0);
  engine::AudioListener::SetMuteWhenUnfocused(on);
  PlaySelect();
}

void SettingsController::OnDailyReminderChange(bool on) {
  LocalPushNotification::SetDailyReminderOn(on);
  PlaySelect();
}

bool SettingsController::isOpen() const {
  return Panel && Panel->activeSelf();
}

void SettingsController::Open() {
  // A second Open would push another entry on the back stack, so it is ignored.
  if (isOpen()) return;
  if (toggleSound) toggleSound->SetIsOnWithoutNotify(Data::isSoundOn());
  if (toggleVibration) toggleVibration->SetIsOnWithoutNotify(Data::isVibrationOn());
  if (Panel) Panel->SetActive(true);
  BackStack::Push(
      this, [this] { return isOpen(); },
      [this] {
        Close();
        return true;
      });
  // The scale is saved once per pause. Saving it again while time is stopped would store 0, and
  // Close would then leave the game frozen.
  if (pausesPlay && !paused_) {
    pausedTimeScale_ = engine::Time::timeScale();
    engine::Time::SetTimeScale(0);
    paused_ = true;
  }
  PlaySelect();
}

void SettingsController::Close() {
  // isOpen is false without a Panel, so the pointer can be used below without another check.
  if (!isOpen()) return;
  Panel->SetActive(false);
  if (paused_) {
    engine::Time::SetTimeScale(pausedTimeScale_);
    paused_ = false;
  }
  if (SoundManager::instance) SoundManager::instance->PlaySound_CLOSE();
}

void SettingsController::OnSoundChange(bool on) {
  // The live flag and the stored value both change before the sound manager is told.
  Global::_isSoundOn = on;
  Data::SetisSoundOn(on);
  PlaySelect();
  if (SoundManager::instance) SoundManager::instance->OnSoundChange();
}

void SettingsController::OnVibrationChange(bool on) {
  Global::_isVibrationOn = on;
  Data::SetisVibrationOn(on);
  // Switching on vibrates once as a sample; switching off does not.
  if (on) services::HapticsService::Get().Vibrate();
  PlaySelect();
}

void SettingsController::PrivacyPolicyButton() {
  PlaySelect();
  services::OpenWebPage(privacyPolicyUrl, "privacy policy");
}

void SettingsController::AppTermsButton() {
  PlaySelect();
  services::OpenWebPage(termsUrl, "terms of use");
}

}  // namespace ember
