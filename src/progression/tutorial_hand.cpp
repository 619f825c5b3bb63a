#include "progression/tutorial_hand.h"

#include <algorithm>
#include <cmath>

#include "config/prefs_keys.h"
#include "platform/engine/prefs/prefs.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform.h"

namespace ember {

namespace {
std::string KeyOf(const std::string& lesson) {
  return std::string(PrefsKeys::TutorialPrefix) + lesson;
}

float Smooth(float x) {
  x = std::clamp(x, 0.0f, 1.0f);
  return x * x * (3 - 2 * x);
}
}  // namespace

bool TutorialHand::Learnt(const std::string& lesson) {
  return engine::PlayerPrefs::GetInt(KeyOf(lesson), 0) == 1;
}

void TutorialHand::MarkLearnt(const std::string& lesson) {
  engine::PlayerPrefs::SetInt(KeyOf(lesson), 1);
  engine::PlayerPrefs::Save();
}

void TutorialHand::Start() {
  if (auto* rt = hand ? hand->GetComponent<engine::ui::RectTransform>() : nullptr)
    rest_ = rt->anchoredPosition();
  Show(false);
}

void TutorialHand::Update() {
  if (Learnt(lesson)) {
    if (shown_) Show(false);
    return;
  }
  // A gesture with its own test may be finished in the frame its process ends.
  const bool wanted = showing && showing();
  if ((done && done()) || (!done && wanted && DraggedFar())) {
    MarkLearnt(lesson);
    Show(false);
    return;
  }
  if (wanted != shown_) Show(wanted);
  if (!shown_) {
    fingerDown_ = false;
    return;
  }
  // The simpler hint would be a second hand on the screen.
  if (replaces && replaces->activeSelf()) replaces->SetActive(false);
  clock_ += engine::Time::deltaTime();
  Animate(std::fmod(clock_, period) / period);
}

bool TutorialHand::DraggedFar() {
  const engine::Vector2 at(engine::Input::mousePosition());
  if (!engine::Input::GetMouseButton(0)) {
    fingerDown_ = false;
    return false;
  }
  // A press that began before the lesson showed counts from where it is now.
  if (engine::Input::GetMouseButtonDown(0) || !fingerDown_) downAt_ = at;
  fingerDown_ = true;
  return glm::length(at - downAt_) >= dragPixels;
}

void TutorialHand::Show(bool shown) {
  shown_ = shown;
  clock_ = 0;
  for (auto& child : gameObject()->children()) child->SetActive(shown);
  if (shown) Animate(0);
}

void TutorialHand::Animate(float phase) {
  auto* rt = hand ? hand->GetComponent<engine::ui::RectTransform>() : nullptr;
  auto* image = hand ? hand->GetComponent<engine::ui::Image>() : nullptr;
  if (!rt || !image) return;
  // Press (the hand dips), the gesture, lift (the hand rises and fades), rest.
  float press = Smooth(phase / 0.12f) * (1 - Smooth((phase - 0.78f) / 0.1f));
  engine::Vector2 at = rest_;
  if (gesture == Gesture::Drag) {
    // Out and back, so the demonstration ends where it began.
    float slide = Smooth((phase - 0.12f) / 0.33f) - Smooth((phase - 0.45f) / 0.33f);
    at += travel * slide;
  } else {
    // Held still while the bar fills (a slight tremble), then lifted away.
    at += engine::Vector2(0, std::sin(phase * 40.0f) * 4.0f * press);
    at += engine::Vector2(0, 60.0f * Smooth((phase - 0.78f) / 0.12f));
  }
  rt->SetAnchoredPosition(at);
  float scale = 1 - 0.15f * press;
  hand->transform().SetLocalScale(engine::Vector3(scale, scale, 1));
  image->color.a = 1 - Smooth((phase - 0.85f) / 0.1f);
}

}  // namespace ember
