/*
 * Fades an overlay, the first child, through the alpha of its CanvasGroup, in coroutines that
 * count frames rather than seconds. Each fade can wait first and runs its callback at the end.
 * FadeIn activates the overlay and leaves it active; FadeOut turns it off again.
 */
#include "progression/ui_mask.h"

#include "platform/engine/ui/canvas_group.h"

namespace ember {

using engine::NextFrame;
using engine::Seconds;

void UIMask::Awake() {
  instance = this;
  maskOverlay01 = gameObject()->GetChild(0);
  if (maskOverlay01) maskOverlay01->SetActive(false);
  // Kept for the whole run: only the root of a tree can survive scene loads.
  if (!transform().parent()) engine::DontDestroyOnLoad(gameObject());
}

engine::ui::CanvasGroup* UIMask::Group() const {
  if (!maskOverlay01) return nullptr;
  auto* group = maskOverlay01->GetComponent<engine::ui::CanvasGroup>();
  // A missing group is added here, so a null answer from the check above means there is no
  // overlay.
  return group ? group : maskOverlay01->AddComponent<engine::ui::CanvasGroup>();
}

float UIMask::opacity() const {
  auto* group = Group();
  return group ? group->alpha : 0.0f;
}

void UIMask::MaskFadeIn(float delay, std::function<void()> callback) {
  StartCoroutine(FadeIn(delay, std::move(callback)));
}

void UIMask::MaskFadeOut(float delay, std::function<void()> callback) {
  StartCoroutine(FadeOut(delay, std::move(callback)));
}

engine::Task UIMask::FadeIn(float delay, std::function<void()> callback) {
  if (delay > 0) co_await Seconds(delay);
  if (maskOverlay01) maskOverlay01->SetActive(true);
  auto* group = Group();
  if (group) group->alpha = 0;
  // Counted in whole steps so that 50 steps land exactly on 1.
  for (int step = 1;; ++step) {
    co_await NextFrame();
    // Fetched again after the wait, as the overlay may be gone by then. The steps and the callback
    // still run without it.
    group = Group();
    float alpha = step >= kFadeFrames ? 1.0f : step / static_cast<float>(kFadeFrames);
    if (group) group->alpha = alpha;
    if (alpha >= 1.0f) break;
  }
  if (callback) callback();
}

engine::Task UIMask::FadeOut(float delay, std::function<void()> callback) {
  if (delay > 0) co_await Seconds(delay);
  for (;;) {
    auto* group = Group();
    if (!group) break;
    // Starts from the present alpha, so a half-faded mask takes about half the frames.
    group->alpha -= 1.0f / kFadeFrames;
    // Repeated subtraction can leave a small rounding remainder, so a value this close to 0 counts
    // as done.
    if (group->alpha <= 1e-4f) {
      group->alpha = 0;
      break;
    }
    co_await NextFrame();
  }
  if (maskOverlay01) maskOverlay01->SetActive(false);
  if (callback) callback();
}

}  // namespace ember
