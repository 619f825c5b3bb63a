// The start screen's top bar: the coin balance and the three key slots.
#pragma once

#include "platform/engine/engine.h"
#include "platform/engine/sprite.h"

namespace ember {

class TopUICanvas : public engine::Component {
 public:
  engine::Ref<engine::GameObject> CoinLabel;   // its child text shows the balance
  engine::SpritePtr SpriteKey, SpriteKeyLock;  // a held and a missing key

  static int KeysCollected();  // stored "KeysCollected"
  static int Coin();           // stored "currentCoin"

  void updateTotalCoin();
  void updateKeysOnChestBonus();  // the pictures under "ChestBonus/Keys/Panel"

  void Start() override;
};

}  // namespace ember
