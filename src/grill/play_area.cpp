/*
 * Passes presses and releases on the full-screen target to the GameManager instance, and drops
 * them while there is none.
 */
#include "grill/play_area.h"

#include "grill/game_manager.h"

namespace ember {

void PlayArea::OnPointerDown(const engine::ui::PointerEventData&) {
  if (GameManager::instance) GameManager::instance->PlayAreaMouseDown();
}

void PlayArea::OnPointerUp(const engine::ui::PointerEventData&) {
  if (GameManager::instance) GameManager::instance->PlayAreaMouseUp();
}

}  // namespace ember
