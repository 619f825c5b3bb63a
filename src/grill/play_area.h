// The invisible full-screen target behind the heads-up display: presses on it
// (not on buttons) are the player's grilling and seasoning touches.
#pragma once

#include "platform/engine/engine.h"
#include "platform/engine/ui/pointer_events.h"

namespace ember {

class PlayArea : public engine::Component,
                 public engine::ui::IPointerDownHandler,
                 public engine::ui::IPointerUpHandler {
 public:
  void OnPointerDown(const engine::ui::PointerEventData& eventData) override;
  void OnPointerUp(const engine::ui::PointerEventData& eventData) override;
};

}  // namespace ember
