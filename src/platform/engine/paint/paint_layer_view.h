// Shows one paint layer of another object's canvas as this object's main
// texture, sampled at this object's own UVs: marks that appear exactly where
// that layer is painted (the layer's alpha), drawn by geometry of their own.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/paint/paint_canvas.h"

namespace engine {

class PaintLayerView : public Component {
 public:
  Ref<PaintCanvas> source;  // whose layer is shown
  std::string layer;        // the layer's material name ("Mat_Well")

  // Hands the layer to every material of this object's renderer. The canvas
  // makes its layers when it wakes, so this waits for the first frame.
  void Start() override;
};

}  // namespace engine
