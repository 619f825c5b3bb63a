// The screens beside play on a booted start screen: the settings panel, Esc
// as the back button, the consent screen and the rating prompt.
#include <gtest/gtest.h>

#include "../flow/front_fixture.h"
#include "content/start/settings_screens.h"
#include "flow/data.h"
#include "flow/global.h"
#include "platform/engine/audio/audio_listener.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/toggle.h"
#include "platform/services/browser.h"
#include "platform/services/haptics.h"
#include "platform/services/notifications.h"
#include "services/app_review.h"
#include "services/gdpr_ui.h"
#include "services/local_push_notification.h"
#include "services/settings_controller.h"
#include "services/third_party_sdk.h"

using ember::AppReview;
using ember::GDPR_UI;
using ember::SettingsController;

namespace {

struct SettingsFixture : FrontFixture {
  services::RecordingBrowser browser;
  services::RecordingHaptics haptics;

  SettingsFixture() {
    ember::content::RegisterSettingsContent();
    services::BrowserService::Set(&browser);
    services::HapticsService::Set(&haptics);
  }
  // The services were given the addresses of this fixture's members, so they are cleared before
  // those members are destroyed.
  ~SettingsFixture() {
    services::BrowserService::Set(nullptr);
    services::HapticsService::Set(nullptr);
  }

  // A missing object counts as not shown, and so does an active object under an inactive parent.
  bool Shown(std::string_view path) {
    engine::GameObject* go = Find(path);
    return go && go->activeInHierarchy();
  }
  // Runs a few frames after the key press, so the game has handled it before the test looks at the
  // result.
  void Esc() {
    input.PressKey(engine::KeyCode::Escape);
    world.RunFrames(3);
  }
  // The named object must exist and carry a Toggle, as neither lookup is checked.
  bool ToggleOn(std::string_view name) {
    return Find(name)->GetComponent<engine::ui::Toggle>()->isOn();
  }
  // The region marked and the stored consent state, as a start-up would find them.
  void Region(bool marked, int state = 0) {
    // Call Region before BootToStartScreen, because the consent screen decides during start-up
    // whether to stay.
    UseLocalTuning();
    DataConfig::Setis_gdpr_countries(marked);
    GDPR_UI::Setgdpr_check_state(state);
  }
};

}  // namespace

TEST(SettingsPanel, TogglesTakeEffectAtOnceAndReadBackAfterARestart) {
  SettingsFixture f;
  f.BootToStartScreen();
  ASSERT_FALSE(f.Shown("Settings/SettingsPanel"));
  f.Tap("ButtonSetting");
  ASSERT_TRUE(f.Shown("Settings/SettingsPanel"));
  EXPECT_TRUE(f.ToggleOn("ToggleSound"));

  f.Tap("ToggleSound");
  f.Tap("ToggleVibration");
  // Each tap must change both the flag used during play (Global) and the stored switch (Data).
  EXPECT_FALSE(Global::_isSoundOn);
  EXPECT_FALSE(Global::_isVibrationOn);
  EXPECT_FALSE(Data::isSoundOn());
  EXPECT_FALSE(Data::isVibrationOn());
  EXPECT_EQ(f.haptics.vibrations, 0) << "switching vibration off does not buzz";
  f.Tap("ToggleVibration");
  EXPECT_EQ(f.haptics.vibrations, 1) << "switching it on buzzes once";
  EXPECT_TRUE(engine::AudioListener::muteWhenUnfocused()) << "quiet in the background at first";
  f.Tap("ToggleMuteWhenUnfocused");
  EXPECT_FALSE(engine::AudioListener::muteWhenUnfocused());

  // A new start screen reads the stored switches (sound off, vibration on).
  f.world.LoadScene("StartScene");
  f.world.RunFrames(3);
  f.Tap("ButtonSetting");
  EXPECT_FALSE(f.ToggleOn("ToggleSound"));
  EXPECT_TRUE(f.ToggleOn("ToggleVibration"));
  EXPECT_FALSE(f.ToggleOn("ToggleMuteWhenUnfocused"));
  // The live flags must agree with the toggles after the reload: sound was tapped once and is off,
  // vibration was tapped twice and is on again.
  EXPECT_FALSE(Global::_isSoundOn);
  EXPECT_FALSE(engine::AudioListener::muteWhenUnfocused());
}

TEST(SettingsPanel, TheDailyReminderSwitchSetsOrCancelsTheTriggerAndTheTimer) {
  SettingsFixture f;
  f.BootToStartScreen();
  // A reference to the recorder's own list, so calls made later appear in it and clear() empties
  // the recorder itself. The cast throws if another notification service is installed.
  auto& calls = dynamic_cast<services::RecordingNotifications&>(
                    f.world.GetSystem<services::ServiceHub>().notifications())
                    .calls;
  // On until switched off: the start set the trigger at 19:00 and the timer.
  ASSERT_GE(calls.size(), 2u);
  // rfind with position 0 tests for a prefix, so the rest of the recorded call, after the time, is
  // not compared. The trigger must come directly before the timer call.
  EXPECT_EQ(calls[calls.size() - 2].rfind("AddCalendarTrigger 19:0 ", 0), 0u) << calls.back();
  EXPECT_EQ(calls.back(), "SetReminderWhileClosed on");
  f.Tap("ButtonSetting");
  EXPECT_TRUE(f.ToggleOn("ToggleDailyReminder"));

  calls.clear();
  f.Tap("ToggleDailyReminder");
  EXPECT_EQ(calls, (std::vector<std::string>{"CancelAll", "SetReminderWhileClosed off"}));
  // The default passed here is 1, so a switch that was never stored would read as on and fail the
  // check.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(ember::LocalPushNotification::kDailyReminderKey, 1), 0);
  // The next start keeps it off: no trigger, the timer stays off.
  calls.clear();
  // Runs the scheduling directly instead of restarting. With the switch stored as off it must
  // cancel again and not set a new trigger.
  ThirdPartySDK::scheduleDailyNotification();
  EXPECT_EQ(calls, (std::vector<std::string>{"CancelAll", "SetReminderWhileClosed off"}));

  calls.clear();
  f.Tap("ToggleDailyReminder");
  // Switching on makes exactly two calls, the trigger and then the timer, with no CancelAll before
  // them.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].rfind("AddCalendarTrigger 19:0 ", 0), 0u) << calls[0];
  EXPECT_EQ(calls[1], "SetReminderWhileClosed on");
}

TEST(SettingsPanel, PolicyPagesOpenTheirWebAddressesOnly) {
  SettingsFixture f;
  f.BootToStartScreen();
  f.Tap("ButtonSetting");
  f.Tap("ButtonPrivacyPolicy");
  f.Tap("ButtonTerms");
  ASSERT_EQ(f.browser.opened.size(), 2u);
  EXPECT_TRUE(f.browser.opened[0].starts_with("https://"));

  // An address from damaged settings is refused with one line and nothing opens.
  SettingsController::instance->termsUrl = "file:///etc/passwd";
  // The count must stay at the two pages opened before; the refusal shows only in the log.
  f.Tap("ButtonTerms");
  EXPECT_EQ(f.browser.opened.size(), 2u);
  EXPECT_TRUE(f.log.Contains("not an http(s) address"));
}

TEST(WebAddress, OnlyHttpAndHttpsWithAHost) {
  struct Case {
    const char* url;
    bool ok;
  } cases[] = {
      {"https://example.com/privacy", true},
      {"http://example.com", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"https:///path", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--flag", false},
      {"ftp://example.com", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(services::IsWebAddress(c.url), c.ok) << c.url;
}

TEST(BackButton, ClosesTheTopPanelThenAsksBeforeQuitting) {
  SettingsFixture f;
  f.BootToStartScreen();
  f.Tap("ButtonSetting");
  f.Esc();
  EXPECT_FALSE(f.Shown("Settings/SettingsPanel"));
  // One press does one thing: the Esc that closed the panel must not also bring up the quit
  // question.
  EXPECT_FALSE(f.Shown("QuitDialog/Dialog"));

  f.Esc();
  ASSERT_TRUE(f.Shown("QuitDialog/Dialog"));
  f.Tap("ButtonQuitNo");
  EXPECT_FALSE(f.Shown("QuitDialog/Dialog"));
  EXPECT_FALSE(f.world.quitRequested());

  f.Esc();
  f.Esc();  // a second Esc answers no
  EXPECT_FALSE(f.Shown("QuitDialog/Dialog"));
  f.Esc();
  f.Tap("ButtonQuitYes");
  // Only the Yes button asks the world to quit; the earlier No and the second Esc left the game
  // running.
  EXPECT_TRUE(f.world.quitRequested());
}

TEST(BackButton, InALevelOpensTheSettingsAndPausesPlay) {
  SettingsFixture f;
  // Builds the canvas directly, without booting the start screen. Here Esc opens the settings
  // where the start screen would ask about quitting.
  engine::GameObject* canvas = ember::content::BuildSettingsCanvas(true);
  f.world.RunFrames(2);
  ASSERT_TRUE(canvas && SettingsController::instance);
  f.Esc();
  EXPECT_TRUE(SettingsController::instance->isOpen());
  // Play is paused through the time scale, which has to return to 1 on closing or the level would
  // stay frozen.
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  f.Esc();
  EXPECT_FALSE(SettingsController::instance->isOpen());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST(Consent, RemovedOutsideTheRegionAndOnceFinished) {
  // A fresh fixture for each pair: an unmarked region with nothing stored, and a marked region
  // with the finished state 3.
  for (auto [marked, state] : {std::pair{false, 0}, std::pair{true, 3}}) {
    SettingsFixture f;
    f.Region(marked, state);
    f.BootToStartScreen();
    EXPECT_FALSE(GDPR_UI::instance) << marked << " " << state;
    EXPECT_FALSE(f.Find("GDPR"));
    // Removing the screen must not touch the stored state: 0 stays 0, so the player does not count
    // as having finished the consent.
    EXPECT_EQ(GDPR_UI::gdpr_check_state(), state);
  }
}

TEST(Consent, ASwitchLeftOffLeadsToTheLastPageAndAgreeingStoresBothOn) {
  SettingsFixture f;
  f.Region(true);
  f.BootToStartScreen();
  ASSERT_TRUE(f.Shown("GDPR/Panel"));
  EXPECT_EQ(GDPR_UI::gdpr_check_state(), 1) << "shown, not finished";
  auto* text = f.Find("GDPR/Panel/Card/Page0/Text")->GetComponent<engine::ui::Text>();
  EXPECT_NE(text->text.find("Ember Grill"), std::string::npos);
  // The placeholder must have been replaced by the game's name, not left beside it.
  EXPECT_EQ(text->text.find("{0}"), std::string::npos);

  // Every page is reached from another and Esc returns to where it came from.
  f.Tap("GDPR/Panel/Card/Page0/ButtonConsentAbout");
  EXPECT_EQ(GDPR_UI::instance->curIndexOfPage, 1);
  f.Esc();
  EXPECT_EQ(GDPR_UI::instance->curIndexOfPage, 0);
  f.Tap("GDPR/Panel/Card/Page0/ButtonConsentNext");
  EXPECT_EQ(GDPR_UI::instance->curIndexOfPage, 2);
  f.Tap("SwitchAdvertising");
  // The switch is stored as soon as it is tapped, before any agree button.
  EXPECT_TRUE(GDPR_UI::Advertising());
  f.Tap("GDPR/Panel/Card/Page2/ButtonConsentAgree");
  // Agreeing on page 2 with only one of the two switches on leads to page 3 instead of finishing.
  EXPECT_EQ(GDPR_UI::instance->curIndexOfPage, 3) << "analytics is still off";
  f.Esc();
  EXPECT_EQ(GDPR_UI::instance->curIndexOfPage, 2) << "Esc goes back a page";
  f.Esc();
  EXPECT_EQ(GDPR_UI::instance->curIndexOfPage, 0) << "page 2 was opened from page 0";
  f.Esc();
  EXPECT_EQ(GDPR_UI::instance->curIndexOfPage, 0) << "the first page has no way back";
  // This time page 2 is reached through page 1, so the whole chain 0, 1, 2, 3 is walked. Analytics
  // was never switched on, and the agreement on page 3 is what turns it on.
  f.Tap("GDPR/Panel/Card/Page0/ButtonConsentAbout");
  f.Tap("GDPR/Panel/Card/Page1/ButtonConsentNext");
  f.Tap("GDPR/Panel/Card/Page2/ButtonConsentAgree");
  f.Tap("GDPR/Panel/Card/Page3/ButtonConsentAgree");
  EXPECT_FALSE(f.Find("GDPR"));
  EXPECT_TRUE(GDPR_UI::AnalyticsSupport());
  EXPECT_TRUE(GDPR_UI::Advertising());
  // State 3 is the finished state, with which the next start removes the screen.
  EXPECT_EQ(GDPR_UI::gdpr_check_state(), 3);
}

TEST(AppReview, StarsCapAtFiveAndPickTheButtons) {
  SettingsFixture f;
  auto* canvas = ember::content::BuildSettingsCanvas(true);
  f.world.RunFrames(2);
  ASSERT_TRUE(canvas && AppReview::instance);
  AppReview& review = *AppReview::instance;
  // Fixed here so the cases below do not depend on the value the content sets: 3 stars fall short
  // of it and 4 reach it.
  review.MinStarForSubmit = 4;
  EXPECT_FALSE(review.isOpen()) << "hidden until the level-2 result opens it";
  review.Open();
  // Before a star is picked only Not Now is offered. The first pick swaps it for Cancel, and
  // Submit joins from the minimum upwards.
  EXPECT_TRUE(review.ButtonNotNow->activeSelf());
  EXPECT_FALSE(review.ButtonCancel->activeSelf());
  EXPECT_FALSE(review.ButtonSubmit->activeSelf());

  struct Case {
    int star, stored;
    bool submit;
  } cases[] = {{3, 3, false}, {4, 4, true}, {9, 5, true}};
  // The clicks follow one another on the same open prompt, so each one must replace the rating
  // before it. The 9 is stored as 5 and still offers Submit.
  for (const Case& c : cases) {
    review.StarClick(c.star);
    EXPECT_EQ(AppReview::AppRating(), c.stored);
    EXPECT_TRUE(review.ButtonCancel->activeSelf());
    EXPECT_FALSE(review.ButtonNotNow->activeSelf());
    EXPECT_EQ(review.ButtonSubmit->activeSelf(), c.submit) << c.star;
  }
  review.AppURL = "market://details";
  review.OpenStore();
  // The prompt closes even though the address was refused, so a bad store address cannot keep the
  // player in it.
  EXPECT_FALSE(review.isOpen());
  EXPECT_TRUE(f.browser.opened.empty()) << "only web addresses open";
}
