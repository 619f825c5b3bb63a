// The data-use consent screen, shown once where the remote configuration
// marks the region: a few pages, two switches (analytics and personalised
// advertising), and an agree action that finishes it for good.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace engine::ui {
class Text;
}

namespace ember {

class SwitchBtn;

class GDPR_UI : public engine::Component {
 public:
  static inline engine::Ref<GDPR_UI> instance;

  engine::Ref<SwitchBtn> SwitchAnalyticsSupport;
  engine::Ref<SwitchBtn> SwitchAdvertising;
  std::vector<engine::Ref<engine::ui::Text>> TextsNeedChangleProductName;  // hold "{0}"
  std::vector<engine::Ref<engine::GameObject>> Pages;                      // page 0 first
  int curIndexOfPage = 0;
  std::string productName = "Ember Grill";  // put in place of "{0}"
  std::string privacyPolicyUrl;

  // The stored answers and the screen's state (0 never shown, 1 shown, 3 finished).
  static bool AnalyticsSupport();
  static void SetAnalyticsSupport(bool on);
  static bool Advertising();
  static void SetAdvertising(bool on);
  static int gdpr_check_state();
  static void Setgdpr_check_state(int state);

  void ChangleCurActivePage(int index);
  void ISupportThat();  // the pages' agree button
  void PrivacyPolicy();
  // Esc: back to the page this one was opened from; false on the first page
  // (the screen has no close).
  bool BackOnePage();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowPage(int index);  // shows one page, hides the others
  bool shown_ = false;       // the screen is up (façade present and region marked)
  std::vector<int> opened_;  // the pages the shown one was reached through, oldest first
};

}  // namespace ember
