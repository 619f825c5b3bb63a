/*
 * Reads the VIP flag once, at start, so it must be decided before then; a regular level leaves the
 * badge as authored.
 */
#include "progression/ui_level.h"

#include "platform/engine/ui/image.h"
#include "progression/vip_customer.h"

namespace ember {

void UILevel::Start() {
  if (!VIPCustomer::isLevelVipCustomer) return;
  if (auto* image = GetComponent<engine::ui::Image>()) {
    image->sprite = spriteVipOrder;
    image->SetNativeSize();
  }
  if (auto* text = gameObject()->GetChild(0)) text->SetActive(false);
}

}  // namespace ember
