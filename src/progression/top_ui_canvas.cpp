/*
 * Shows the stored coins and keys on the start bar, reading both from PlayerPrefs at Start. Later
 * changes appear only when an update method is called again.
 */
#include "progression/top_ui_canvas.h"

#include "platform/engine/prefs/prefs.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "progression/ui_coin.h"

namespace ember {

int TopUICanvas::KeysCollected() {
  return engine::PlayerPrefs::GetInt("KeysCollected", 0);
}
int TopUICanvas::Coin() {
  return engine::PlayerPrefs::GetInt("currentCoin", 0);
}

void TopUICanvas::Start() {
  updateTotalCoin();
  updateKeysOnChestBonus();
}

void TopUICanvas::updateTotalCoin() {
  if (!CoinLabel) return;
  if (auto* text = CoinLabel->GetComponentInChildren<engine::ui::Text>(true))
    text->text = UICoin::Format(Coin());
}

void TopUICanvas::updateKeysOnChestBonus() {
  auto* panel = transform().Find("ChestBonus/Keys/Panel");
  if (!panel) return;
  int keys = KeysCollected();
  int index = 0;
  // `index` counts only children with an Image, so others take no key's place. With 2 keys the
  // first two images get SpriteKey and the rest SpriteKeyLock.
  for (int i = 0; i < panel->childCount(); ++i) {
    auto* image = panel->GetChild(i)->gameObject()->GetComponent<engine::ui::Image>();
    if (!image) continue;
    image->sprite = index < keys ? SpriteKey : SpriteKeyLock;
    ++index;
  }
}

}  // namespace ember
