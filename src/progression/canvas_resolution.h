// Adapts every canvas of a scene to the screen's shape: wider screens get a
// wider reference resolution so the layout is not squeezed.
#pragma once

#include "platform/engine/engine.h"

namespace ember {

class CanvasResolution : public engine::Component {
 public:
  engine::Vector2 defaultResolution{1080, 1920};

  // The reference width for a width ÷ height aspect; 0 below 0.4 (leave the
  // scalers as they are).
  static int ReferenceWidthFor(float aspect);

  void Start() override;
};

}  // namespace ember
