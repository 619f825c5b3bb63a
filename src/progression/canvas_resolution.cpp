/*
 * Picks a reference width from the screen's width ÷ height and gives it to the scene's canvas
 * scalers, with a fixed height of 1920. Start applies it once; Update does so again when the size
 * differs from the stored one.
 */
#include "progression/canvas_resolution.h"

#include "platform/engine/ui/canvas.h"

namespace ember {

int CanvasResolution::ReferenceWidthFor(float aspect) {
  struct Band {
    float from;
    int width;
  };
  static constexpr Band kBands[] = {{0.8f, 1920},   {0.75f, 1800}, {0.714f, 1600},
                                    {0.666f, 1500}, {0.6f, 1400},  {0.55f, 1350},
                                    {0.5f, 1300},   {0.45f, 1200}, {0.4f, 1150}};
  // The first match wins, so the bands must run from wide to narrow: 1080 x 1920 is 0.5625 and
  // gets 1350.
  for (const Band& band : kBands)
    if (aspect >= band.from) return band.width;
  return 0;
}

engine::Vector2 CanvasResolution::ReferenceFor(int width, int height, engine::Vector2 fallback) {
  if (width <= 0 || height <= 0) return fallback;
  int w = ReferenceWidthFor(static_cast<float>(width) / static_cast<float>(height));
  return w == 0 ? fallback : engine::Vector2(static_cast<float>(w), 1920.0f);
}

void CanvasResolution::Start() {
  Apply();
}

void CanvasResolution::Update() {
  if (engine::Screen::width() != appliedWidth_ || engine::Screen::height() != appliedHeight_)
    Apply();
}

void CanvasResolution::Apply() {
  // Stored before the early returns, so a screen without scalers is not tried again every frame.
  appliedWidth_ = engine::Screen::width();
  appliedHeight_ = engine::Screen::height();
  auto scalers = engine::FindObjectsOfType<engine::ui::CanvasScaler>();
  if (scalers.empty()) return;
  float aspect = static_cast<float>(appliedWidth_) / static_cast<float>(appliedHeight_);
  engine::Debug::Log(engine::Str("screen aspect ", aspect));
  int width = ReferenceWidthFor(aspect);
  if (width == 0) return;
  for (auto* scaler : scalers) scaler->referenceResolution = {static_cast<float>(width), 1920.0f};
}

}  // namespace ember
