/*
 * Picks a reference width from the screen's aspect ratio once at start and writes it, with a
 * height of 1920, to the canvas scalers it finds.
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
  // Bands run from wide to narrow, so the first match wins: 1080 / 1920 = 0.5625 misses 0.6 and
  // takes 0.55, giving 1350.
  for (const Band& band : kBands)
    if (aspect >= band.from) return band.width;
  return 0;
}

void CanvasResolution::Start() {
  auto scalers = engine::FindObjectsOfType<engine::ui::CanvasScaler>();
  if (scalers.empty()) return;
  float aspect = static_cast<float>(engine::Screen::width()) / engine::Screen::height();
  engine::Debug::Log(engine::Str("screen aspect ", aspect));
  int width = ReferenceWidthFor(aspect);
  if (width == 0) return;
  for (auto* scaler : scalers) scaler->referenceResolution = {static_cast<float>(width), 1920.0f};
}

}  // namespace ember
