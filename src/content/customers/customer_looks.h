// How each customer looks: shared by their 3D models and their portraits so
// the face on the play screen matches the person at the table.
#pragma once

#include <vector>

#include "platform/engine/math.h"

namespace ember::content {

struct CustomerLook {
  engine::Color skin;
  engine::Color hair;
  engine::Color shirt;
  engine::Color trousers;
  int hairStyle = 0;  // 0 short, 1 long, 2 bun, 3 bald with cap
  bool glasses = false;
};

// The regular customers, in template order (at least five).
const std::vector<CustomerLook>& CustomerLooks();
// The VIP in a dark suit with gold, and the guards.
CustomerLook VipLook();
CustomerLook GuardLook();

}  // namespace ember::content
