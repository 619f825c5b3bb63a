#include "platform/engine/ui/text.h"

namespace engine::ui {

Vector2 Text::AlignmentPivot(TextAnchor anchor) {
  int i = static_cast<int>(anchor);
  float x = (i % 3) * 0.5f;
  float y = 1.0f - (i / 3) * 0.5f;
  return {x, y};
}

}  // namespace engine::ui
