/*
 * Remembers a food's last position inside the play area and puts it back there whenever it slips
 * out.
 */
#include "minigames/food_selection/food_info.h"

namespace ember {

void FoodInfo::Update() {
  engine::Vector3 at = transform().position();
  if (!CollidedOnTop) {
    if (at.z <= kPlayAreaEdgeZ) return;
    CollidedOnTop = true;
  }
  if (at.z < kPlayAreaEdgeZ)
    transform().SetPosition(prevPos);
  else
    prevPos = at;
}

}  // namespace ember
