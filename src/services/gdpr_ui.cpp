/*
 * Runs the consent screen from its stored check state: Awake either destroys the object or shows
 * it, and Start then fills in the texts, the switches and the first page. Switch changes go
 * straight to the preferences, where ISupportThat reads them back to choose between finishing and
 * one more page.
 */
#include "services/gdpr_ui.h"

#include "config/data_config.h"
#include "config/prefs_keys.h"
#include "flow/data.h"
#include "platform/engine/prefs/prefs.h"
#include "platform/engine/ui/text.h"
#include "platform/services/browser.h"
#include "services/back_button.h"
#include "services/localize/localize_table.h"
#include "services/switch_btn.h"
#include "services/third_party_sdk.h"

namespace ember {

namespace {
const int kResetHook = engine::World::AddResetHook([] { GDPR_UI::instance = nullptr; });

// The search goes on after the inserted text, so a `to` that contains `from` is not replaced
// again. `from` must not be empty, as that would match without end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}
}  // namespace

bool GDPR_UI::AnalyticsSupport() {
  return engine::PlayerPrefs::GetInt(PrefsKeys::GdprAnalyticsSupport, 0) != 0;
}
void GDPR_UI::SetAnalyticsSupport(bool on) {
  Data::SaveInt(PrefsKeys::GdprAnalyticsSupport, on ? 1 : 0);
}
bool GDPR_UI::Advertising() {
  return engine::PlayerPrefs::GetInt(PrefsKeys::GdprAdvertising, 0) != 0;
}
void GDPR_UI::SetAdvertising(bool on) {
  Data::SaveInt(PrefsKeys::GdprAdvertising, on ? 1 : 0);
}
int GDPR_UI::gdpr_check_state() {
  return engine::PlayerPrefs::GetInt(PrefsKeys::GdprCheckState, 0);
}
void GDPR_UI::Setgdpr_check_state(int state) {
  Data::SaveInt(PrefsKeys::GdprCheckState, state);
}

void GDPR_UI::Awake() {
  if (!ThirdPartySDK::instance) return;
  // Only state 3 counts as finished: a screen left at state 1 comes up again in a marked region.
  if (gdpr_check_state() == 3 || !DataConfig::Get_is_gdpr_countries()) {
    engine::Destroy(gameObject());
    return;
  }
  // Set before the first press can come, since the open test below compares against it; once
  // OnDestroy clears it, the stack drops the entry.
  instance = this;
  // Back turns to the page before; on the first page it does nothing.
  BackStack::Push(
      this, [this] { return instance.get() == this; }, [this] { return BackOnePage(); });
  shown_ = true;
  Setgdpr_check_state(1);
  if (auto* panel = gameObject()->GetChild(0)) panel->SetActive(true);
}

void GDPR_UI::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void GDPR_UI::Start() {
  // Start may still run after Awake gave up, so it needs this flag to leave the texts and pages
  // alone.
  if (!shown_) return;
  // Translated before the name goes in: the table holds the texts with "{0}".
  for (auto& text : TextsNeedChangleProductName) {
    if (!text) continue;
    text->text = Emberhall::Util::Translate(text->text);
    ReplaceAll(text->text, "{0}", productName);
  }
  engine::Ref<GDPR_UI> self(this);
  if (SwitchAnalyticsSupport) {
    SwitchAnalyticsSupport->isOn = AnalyticsSupport();
    SwitchAnalyticsSupport->callback = [](bool on) { SetAnalyticsSupport(on); };
  }
  if (SwitchAdvertising) {
    SwitchAdvertising->isOn = Advertising();
    SwitchAdvertising->callback = [](bool on) { SetAdvertising(on); };
  }
  opened_.clear();
  ShowPage(0);
}

void GDPR_UI::ChangleCurActivePage(int index) {
  // Asking for the page already shown adds no history, so back does not land on the same page.
  if (index != curIndexOfPage) opened_.push_back(curIndexOfPage);
  ShowPage(index);
}

void GDPR_UI::ShowPage(int index) {
  for (size_t i = 0; i < Pages.size(); ++i)
    if (Pages[i]) Pages[i]->SetActive(static_cast<int>(i) == index);
  curIndexOfPage = index;
}

void GDPR_UI::ISupportThat() {
  // Agreeing on page 2 with either switch off leads to page 3. In the other cases it finishes and
  // stores both switches as on.
  if ((AnalyticsSupport() && Advertising()) || curIndexOfPage != 2) {
    Setgdpr_check_state(3);
    SetAdvertising(true);
    SetAnalyticsSupport(true);
    engine::Destroy(gameObject());
    return;
  }
  ChangleCurActivePage(3);
}

void GDPR_UI::PrivacyPolicy() {
  services::OpenWebPage(privacyPolicyUrl, "privacy policy");
}

bool GDPR_UI::BackOnePage() {
  if (opened_.empty()) return false;
  int previous = opened_.back();
  opened_.pop_back();
  // ShowPage leaves the history alone. After pages 0, 2, 3 it holds 0 and 2; back shows 2 and
  // keeps 0. ChangleCurActivePage would push 3 again, and back would swing between the two.
  ShowPage(previous);
  return true;
}

}  // namespace ember
