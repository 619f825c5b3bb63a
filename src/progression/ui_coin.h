// The coin counter of a play scene. Every payment and charge goes through it:
// the balance is stored at once and the number on screen rolls to it over half
// a second; flying coins land on its icon.
#pragma once

#include <vector>

#include "platform/engine/engine.h"

namespace engine::ui {
class Text;
}

namespace ember {

class UICoin : public engine::Component {
 public:
  static inline engine::Ref<UICoin> instance;  // the counter enabled last

  engine::Ref<engine::ui::Text> TextCoin;          // the number; its parent is the coin icon
  const engine::Template* coinTemplate = nullptr;  // one flying coin (carries a CoinAnimation)
  engine::Ref<engine::GameObject> parentEffect;    // layer with its own canvas for flying coins

  float prevTime = 0;                     // game time of the last change
  engine::Vector3 coinPosition{0, 0, 0};  // where the coin icon is, taken at start
  int old_coin_value = 0;                 // rolling from
  int current_coin_value = 0;             // rolling to: the stored balance
  int value = 0;                          // the change being shown

  // A roll lasts 1 / kRollSpeed seconds.
  static constexpr float kRollSpeed = 2.0f;

  // The balance (stored under "currentCoin").
  static int Balance();
  // Adds `change` to the stored balance, held at the int range, and saves it;
  // answers the new balance.
  static int AddToBalance(int change);
  // "00" form: at least two digits.
  static std::string Format(int coins);
  // The number shown `elapsed` seconds into a roll from `from` by `change`.
  static int RolledValue(int from, int change, float elapsed);

  // Charges `price` when the balance covers it; false (and no change) otherwise.
  bool Buy(int price);
  // Adds `change` (may be negative) to the stored balance and rolls the number.
  void UpdateCoin(int change);
  // Sends `numberCoin` coins flying from random picks of `startPositions` to the icon.
  void playCoinAnimation(int numberCoin, const std::vector<engine::Vector3>& startPositions);

  // Shows the stored balance at once (after another counter paid coins).
  void Refresh();

  void OnEnable() override;
  void Start() override;
  void Update() override;
};

}  // namespace ember
