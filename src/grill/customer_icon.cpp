/*
 * Chooses the portrait once, at Start; an index outside the list leaves the image's sprite as it
 * was.
 */
#include "grill/customer_icon.h"

#include "grill/customer_init.h"
#include "platform/engine/ui/image.h"
#include "progression/vip_customer.h"

namespace ember {

void CustomerIcon::Start() {
  if (!icon) return;
  if (VIPCustomer::isLevelVipCustomer) {
    icon->sprite = VipCustomerIcon;
    return;
  }
  int index = initCustomer::currentIndex;
  if (index >= 0 && index < static_cast<int>(CustomerIcons.size()))
    icon->sprite = CustomerIcons[index];
}

}  // namespace ember
