/*
 * Turns an Escape press into at most one action, testing the panels in a fixed order and returning
 * at the first that applies. Where two are open, the earlier test wins, so moving a block changes
 * what back closes.
 */
#include "services/back_button.h"

#include "progression/msgbox.h"
#include "progression/store.h"
#include "progression/upgrade_interior.h"
#include "services/app_review.h"
#include "services/debug/ui_debug.h"
#include "services/gdpr_ui.h"
#include "services/settings_controller.h"

namespace ember {

namespace {
bool Shown(engine::GameObject* go) {
  return go && go->activeInHierarchy();
}
}  // namespace

void BackButton::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) Back();
}

bool BackButton::Back() {
  // Fetched first for the test below: open settings must still close while time stands still.
  SettingsController* settings = SettingsController::instance.get();
  // A full-screen advert stops game time; its own overlay answers Esc.
  if (engine::Time::timeScale() == 0 && !(settings && settings->isOpen())) return false;
  if (UIDebug* debug = UIDebug::instance.get(); debug && debug->isShowing) {
    if (Shown(debug->EdittPanel.get()))
      debug->EdittPanelCancel();
    else
      debug->Close();
    return true;
  }
  if (QuitDialog && Shown(QuitDialog->gameObject()->GetChild(0))) {
    QuitDialog->cancel();
    return true;
  }
  if (settings && settings->isOpen()) {
    settings->Close();
    return true;
  }
  // While a consent screen exists its answer is final, even false, and nothing further down is
  // reached.
  if (GDPR_UI* consent = GDPR_UI::instance.get()) return consent->BackOnePage();
  if (AppReview* review = AppReview::instance.get(); review && review->isOpen()) {
    review->Close();
    return true;
  }
  if (Store* store = Store::instance.get(); store && store->isOpenStore) {
    store->onClose();
    return true;
  }
  if (UpgradeInterior* upgrade = UpgradeInterior::instance.get(); upgrade && upgrade->isOpened) {
    upgrade->backToStartSceen();
    return true;
  }
  if (inLevel) {
    if (!settings) return false;
    settings->Open();
    return true;
  }
  if (!QuitDialog) return false;
  // The press counts as handled once the question shows; quitting waits for the answer.
  QuitDialog->show([](bool quit) {
    if (quit) engine::Application::Quit();
  });
  return true;
}

}  // namespace ember
