// The settings panel: sound and vibration switches that take effect at once
// and are stored, and the publisher's privacy-policy and terms pages. One per
// play scene; in a level, play pauses while it is open.
#pragma once

#include <string>

#include "platform/engine/engine.h"

namespace engine::ui {
class Toggle;
}

namespace ember {

class SettingsController : public engine::Component {
 public:
  static inline engine::Ref<SettingsController> instance;

  engine::Ref<engine::ui::Toggle> toggleSound;
  engine::Ref<engine::ui::Toggle> toggleVibration;
  engine::Ref<engine::ui::Toggle> toggleMuteWhenUnfocused;  // silent while another window has focus
  engine::Ref<engine::ui::Toggle> toggleDailyReminder;      // the reminder to come back each day
  engine::Ref<engine::GameObject> Panel;                    // shown by Open, hidden by Close
  bool pausesPlay = false;       // in a level: game time stops while open
  std::string privacyPolicyUrl;  // the publisher's pages (build settings)
  std::string termsUrl;

  void Open();
  void Close();
  bool isOpen() const;
  void OnSoundChange(bool on);      // bound to the sound toggle
  void OnVibrationChange(bool on);  // bound to the vibration toggle
  void OnMuteWhenUnfocusedChange(bool on);
  void OnDailyReminderChange(bool on);
  // The stored choice (on when never chosen), applied to the sound output.
  static bool MuteWhenUnfocused();
  static constexpr std::string_view kMuteWhenUnfocusedKey = "muteWhenUnfocused";
  void PrivacyPolicyButton();
  void AppTermsButton();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  float pausedTimeScale_ = 1;  // the time scale to give back on Close
  bool paused_ = false;
};

}  // namespace ember
