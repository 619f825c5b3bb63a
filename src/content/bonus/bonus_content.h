// The screens and models of keys, the chest bonus, the mystery bonus and the
// special offer: their pictures, the key lying in a level, the key slots and
// chest screen of the game screen, the mystery panel and the offer pop-up.
#pragma once

#include "platform/engine/engine.h"

namespace ember::content {

inline constexpr const char* kKeyObjectPath = "Keys/KeyObject";
inline constexpr const char* kSpecialOfferPath = "UI/SpecialOffer";

// Pictures and templates (once per run).
void RegisterBonusContent();
// A key lying at `localPosition` under `parent` (it leaves at once when the
// level holds no key).
engine::GameObject* AddLevelKey(engine::GameObject* parent, engine::Vector3 localPosition);
// The key slots and the chest screen, under the game screen's heads-up canvas.
engine::GameObject* BuildChestBonus(engine::GameObject* hud);
// The mystery panel on its own canvas, with its cameras.
engine::GameObject* BuildMysteryBonus();

}  // namespace ember::content
