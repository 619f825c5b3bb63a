// Adapts every canvas of a scene to the screen's shape: wider screens get a
// wider reference resolution so the layout is not squeezed. Applied again
// whenever the window changes size.
#pragma once

#include "platform/engine/engine.h"

namespace ember {

class CanvasResolution : public engine::Component {
 public:
  engine::Vector2 defaultResolution{1080, 1920};

  // The reference width for a width ÷ height aspect; 0 below 0.4 (leave the
  // scalers as they are).
  static int ReferenceWidthFor(float aspect);
  // The reference resolution a canvas made now takes on this screen:
  // `fallback` when the screen is narrower than the table.
  static engine::Vector2 ReferenceFor(int width, int height, engine::Vector2 fallback);

  void Start() override;
  void Update() override;  // a new screen size: every scaler again

 private:
  void Apply();
  int appliedWidth_ = 0, appliedHeight_ = 0;  // the screen the scalers were set for
};

}  // namespace ember
