// The customer's portrait on the play screen: the VIP portrait on a visit,
// else the portrait of the customer drawn for this level.
#pragma once

#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/sprite.h"

namespace engine::ui {
class Image;
}

namespace ember {

class CustomerIcon : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> icon;
  std::vector<engine::SpritePtr> CustomerIcons;  // one per customer template, same order
  engine::SpritePtr VipCustomerIcon;

  void Start() override;
};

}  // namespace ember
