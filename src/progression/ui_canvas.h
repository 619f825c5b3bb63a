// The game scene's heads-up root: the dimming overlay and the settings button,
// coin label and key display that the tuning can remove from play screens.
#pragma once

#include "platform/engine/engine.h"

namespace ember {

class UICanvas : public engine::Component {
 public:
  static inline engine::Ref<UICanvas> instance;

  engine::Ref<engine::GameObject> MaskOverlay;    // dims the play area behind dialogs
  engine::Ref<engine::GameObject> ButtonSetting;  // opens the settings
  engine::Ref<engine::GameObject> CoinLabel;      // the coin counter
  engine::Ref<engine::GameObject> ChestBonus;     // the key slots

  // Shows the three heads-up elements, or hides them all when `checkHide` and
  // the tuning removes the game UI.
  void UpdateGameUIProcess(bool checkHide);
  // A mini-game's display wears its own settings button, coins and keys: while
  // one shows, these three are hidden so the screen has one of each. Counted,
  // as the next display may come up before the last one goes.
  void AddCoveringDisplay(int change);

  void Awake() override;
  void Start() override;
  void OnDisable() override;

 private:
  void ApplyShown();
  bool shown_ = true;  // what UpdateGameUIProcess last chose
  int covering_ = 0;   // mini-game displays up
};

}  // namespace ember
