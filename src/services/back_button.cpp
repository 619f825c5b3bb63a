/*
 * Decides what one press of Escape does: the newest open panel answers first, then the settings in
 * a level, then the quit question. Whether a panel is open is asked only at a press, so a closed
 * one may stay on the stack until a press reaches it.
 */
#include "services/back_button.h"

#include <algorithm>

#include "services/settings_controller.h"

namespace ember {

namespace {
const int kResetHook = engine::World::AddResetHook(&BackStack::Clear);
}  // namespace

void BackStack::Push(engine::Component* panel, std::function<bool()> isOpen,
                     std::function<bool()> onBack) {
  std::erase_if(entries_, [panel](const Entry& e) { return !e.panel || e.panel.get() == panel; });
  entries_.push_back({panel, std::move(isOpen), std::move(onBack)});
}

std::optional<bool> BackStack::Back() {
  auto& stack = entries_;
  while (!stack.empty()) {
    Entry& top = stack.back();
    if (top.panel && top.isOpen()) {
      // The handler may open or close panels: it runs on a copy.
      std::function<bool()> onBack = top.onBack;
      // The entry stays on the stack; its isOpen decides again at the next press.
      return onBack();
    }
    stack.pop_back();
  }
  return std::nullopt;
}

void BackButton::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) Back();
}

bool BackButton::Back() {
  SettingsController* settings = SettingsController::instance.get();
  // A full-screen advert stops game time; its own overlay answers Esc.
  if (engine::Time::timeScale() == 0 && !(settings && settings->isOpen())) return false;
  // An open panel that answers false still ends the press, so nothing opens behind it.
  if (std::optional<bool> answered = BackStack::Back()) return *answered;
  if (inLevel) {
    if (!settings) return false;
    settings->Open();
    return true;
  }
  if (!askToQuit) return false;
  askToQuit();
  return true;
}

}  // namespace ember
