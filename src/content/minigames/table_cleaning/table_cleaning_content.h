// The table-cleaning mini-game's content: the process template (the restaurant
// table seen from above with a dirty cloth, the rag and its invisible plane,
// the hint and the bar).
#pragma once

#include "platform/engine/engine.h"

namespace ember::content {

// Where the table-cleaning scene stands, away from the restaurant.
inline constexpr engine::Vector3 kTableCleaningOrigin{0, 0, 80};
inline constexpr float kClothSize = 4.6f;

void RegisterTableCleaning();

}  // namespace ember::content
