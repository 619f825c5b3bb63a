/*
 * Shows the yes/no dialog and hides it again before passing the answer on.
 */
#include "progression/msgbox.h"

#include "services/back_button.h"

namespace ember {

void msgbox::show(std::function<void(bool)> answer) {
  callback = std::move(answer);
  if (auto* dialog = gameObject()->GetChild(0)) dialog->SetActive(true);
  // The first function reports whether the dialog is really visible; the second turns a back press
  // into the answer false.
  BackStack::Push(
      this,
      [this] {
        auto* dialog = gameObject()->GetChild(0);
        return dialog && dialog->activeInHierarchy();
      },
      [this] {
        cancel();
        return true;
      });
}

void msgbox::agree() {
  Close(true);
}
void msgbox::cancel() {
  Close(false);
}

void msgbox::Close(bool answer) {
  if (auto* dialog = gameObject()->GetChild(0)) dialog->SetActive(false);
  if (callback) callback(answer);
}

}  // namespace ember
