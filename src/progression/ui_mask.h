// The screen mask: a full-screen overlay that fades in to cover a scene or
// process change and fades out again. One object for the whole run.
#pragma once

#include <functional>

#include "platform/engine/engine.h"

namespace engine::ui {
class CanvasGroup;
}

namespace ember {

class UIMask : public engine::Component {
 public:
  static inline engine::Ref<UIMask> instance;

  // The overlay (first child); its group opacity is what fades.
  engine::Ref<engine::GameObject> maskOverlay01;

  // Opacity steps are per frame, not per second, so a fade takes 50 frames
  // whatever the frame rate.
  static constexpr int kFadeFrames = 50;

  // Waits `delay` seconds, shows the overlay at opacity 0 and raises it by 0.02
  // a frame; `callback` runs in the frame it reaches 1. The overlay stays shown.
  void MaskFadeIn(float delay, std::function<void()> callback = nullptr);
  // Waits `delay` seconds, lowers the opacity by 0.02 a frame until it is 0 or
  // less, hides the overlay and runs `callback`.
  void MaskFadeOut(float delay, std::function<void()> callback = nullptr);

  float opacity() const;

  void Awake() override;

 private:
  engine::Task FadeIn(float delay, std::function<void()> callback);
  engine::Task FadeOut(float delay, std::function<void()> callback);
  engine::ui::CanvasGroup* Group() const;
};

}  // namespace ember
