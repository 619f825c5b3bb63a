#include "autoplay/bonus_moments.h"

#include <algorithm>

#include "grill/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/button.h"
#include "progression/chest_bonus.h"
#include "progression/mystery_bonus.h"

namespace autoplay {

namespace {
constexpr int kSettleFrames = 25;

bool Shown(engine::GameObject* go) {
  return go && go->activeInHierarchy();
}
int Count(bool now, int frames) {
  return now ? frames + 1 : 0;
}
}  // namespace

const std::vector<std::string>& BonusMoments::Names() {
  static const std::vector<std::string> names = {"mystery_bar", "mystery_burner", "offer",
                                                 "offer_gift",  "chest_bonus",    "chest_opened"};
  return names;
}

bool BonusMoments::Knows(const std::string& name) {
  const auto& n = Names();
  return std::find(n.begin(), n.end(), name) != n.end();
}

void BonusMoments::Observe(engine::World& world) {
  ember::MysteryBonus* mystery = ember::MysteryBonus::instance.get();
  // The bar once it has grown to its new value.
  barFrames_ = Count(mystery && Shown(mystery->ProgressBar.get()) && mystery->shownPercent() > 0 &&
                         mystery->shownPercent() == ember::MysteryBonus::currentPercent(),
                     barFrames_);
  revealFrames_ = Count(mystery && Shown(mystery->Buttons.get()), revealFrames_);
  // The offer is looked for only while a level's end is on screen.
  engine::GameObject* offer =
      ember::GameManager::gameCompeleted ? world.Find("SpecialOffer") : nullptr;
  offerFrames_ = Count(Shown(offer) && Shown(offer->Find("ButtonOfferOpen")), offerFrames_);
  // The gift once the lid has flown off.
  giftFrames_ = Count(Shown(offer) && Shown(offer->Find("ButtonOfferClose")) &&
                          !Shown(offer->Find("GiftBox/Box/Lid")),
                      giftFrames_);
  ember::ChestBonus* chests = ember::ChestBonus::instance.get();
  bool chestScreen = chests && chests->shown();
  chestFrames_ = Count(chestScreen && chests->BoxOpened == 0, chestFrames_);
  chestOpenFrames_ = Count(chestScreen && chests->BoxOpened == 2, chestOpenFrames_);
}

bool BonusMoments::Reached(const std::string& name) const {
  // The bot reads each screen for a moment before it taps (its strategy).
  if (name == "mystery_bar") return barFrames_ >= 40;
  if (name == "mystery_burner") return revealFrames_ >= 40;
  if (name == "offer") return offerFrames_ >= 20;
  if (name == "offer_gift") return giftFrames_ >= 30;
  if (name == "chest_bonus") return chestFrames_ >= 20;
  if (name == "chest_opened") return chestOpenFrames_ >= 85;  // the second prize shows
  return false;
}

}  // namespace autoplay
