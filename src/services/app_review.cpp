/*
 * Shows and hides the rating prompt, which is the first child of this component's object, and
 * keeps the chosen star count in the preferences. A star click stores the count first, and the
 * stars and buttons are then redrawn from the stored value. Opening also puts the prompt on
 * BackStack, so that back closes it.
 */
#include "services/app_review.h"

#include <algorithm>

#include "config/prefs_keys.h"
#include "flow/data.h"
#include "flow/sound_manager.h"
#include "platform/engine/prefs/prefs.h"
#include "platform/engine/ui/image.h"
#include "platform/services/browser.h"
#include "services/back_button.h"

namespace ember {

namespace {
const int kResetHook = engine::World::AddResetHook([] { AppReview::instance = nullptr; });

void PlaySelect() {
  if (SoundManager::instance) SoundManager::instance->PlaySound_SELECT();
}

void Show(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}
}  // namespace

int AppReview::AppRating() {
  return engine::PlayerPrefs::GetInt(PrefsKeys::AppRating, 0);
}

void AppReview::SetAppRating(int stars) {
  // Clamped at the top only: zero or less is stored as given and counts as no rating in
  // UpdateStarButtons.
  Data::SaveInt(PrefsKeys::AppRating, std::min(stars, PrefsKeys::kMaxAppRating));
}

void AppReview::Awake() {
  instance = this;
  Show(gameObject()->GetChild(0), false);
}

void AppReview::OnDestroy() {
  // The test keeps an old prompt, destroyed late, from clearing the pointer to a newer one.
  if (instance.get() == this) instance = nullptr;
}

bool AppReview::isOpen() const {
  auto* prompt = gameObject()->GetChild(0);
  return prompt && prompt->activeSelf();
}

void AppReview::Open() {
  Show(gameObject()->GetChild(0), true);
  BackStack::Push(
      this, [this] { return isOpen(); },
      [this] {
        Close();
        return true;
      });
  UpdateStarButtons();
}

void AppReview::Close() {
  Show(gameObject()->GetChild(0), false);
}

void AppReview::UpdateStarButtons() {
  int rating = AppRating();
  // Star i is filled while i < rating, so a rating of 3 fills stars 0, 1 and 2.
  for (size_t i = 0; i < Stars.size(); ++i)
    if (Stars[i]) Stars[i]->sprite = static_cast<int>(i) < rating ? StarReview : StarReviewBG;
  if (rating <= 0) {
    Show(ButtonCancel.get(), false);
    Show(ButtonSubmit.get(), false);
    Show(ButtonNotNow.get(), true);
    return;
  }
  Show(ButtonCancel.get(), true);
  // With the minimum at 4, a rating of 3 shows Cancel but no Submit.
  Show(ButtonSubmit.get(), rating >= MinStarForSubmit);
  Show(ButtonNotNow.get(), false);
}

void AppReview::StarClick(int index) {
  SetAppRating(index);
  UpdateStarButtons();
  PlaySelect();
}

void AppReview::OpenStore() {
  PlaySelect();
  Close();
  if (!AppURL.empty()) services::OpenWebPage(AppURL, "store page");
}

}  // namespace ember
