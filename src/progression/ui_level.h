// The level badge of the play screens: on a VIP visit it shows the VIP order
// picture instead of the level number.
#pragma once

#include "platform/engine/engine.h"
#include "platform/engine/sprite.h"

namespace ember {

class UILevel : public engine::Component {
 public:
  engine::SpritePtr spriteVipOrder;  // badge picture of a VIP visit

  void Start() override;
};

}  // namespace ember
