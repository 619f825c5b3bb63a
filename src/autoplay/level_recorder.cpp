#include "autoplay/level_recorder.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "config/prefs_keys.h"
#include "flow/data.h"
#include "flow/global.h"
#include "flow/process_manager.h"
#include "grill/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/prefs/prefs.h"
#include "platform/services/house_ad_overlay.h"
#include "platform/services/house_ads.h"
#include "progression/item_family.h"
#include "progression/store.h"
#include "progression/vip_customer.h"

namespace autoplay {

std::string ToJsonLine(const LevelReport& r) {
  nlohmann::ordered_json j;
  j["level"] = r.level;
  j["vip"] = r.vip;
  j["stars"] = r.stars;
  j["burnt_rate"] = std::round(r.burnt_rate * 1000.0) / 1000.0;
  j["coins_before"] = r.coins_before;
  j["coins_after"] = r.coins_after;
  j["processes"] = r.processes;
  j["frames"] = r.frames;
  j["game_seconds"] = std::round(r.game_seconds * 100.0) / 100.0;
  j["real_seconds"] = std::round(r.real_seconds * 100.0) / 100.0;
  if (r.economy) {
    j["coins_earned"] = r.coins_earned;
    j["coins_spent"] = r.coins_spent;
    j["adverts"] = r.adverts;
    j["interstitials"] = r.interstitials;
    j["keys"] = r.keys;
    j["mystery"] = r.mystery;
    j["owned"] = {{"decorations", r.owned[0]},
                  {"burners", r.owned[1]},
                  {"nozzles", r.owned[2]},
                  {"kitchenknifes", r.owned[3]}};
    j["new_items"] = r.new_items;
    if (!r.catalogue.empty()) j["catalogue"] = r.catalogue;
  }
  return j.dump();
}

void LevelRecorder::Observe(engine::World& world) {
  if (economy_) ObserveEconomy(world);
  const std::string& scene = world.activeSceneName();
  if (scene != lastScene_) {
    if (scene == "GameScene" && !running_) Begin(world);
    if (scene == "StartScene" && running_) Finish(world);
    lastScene_ = scene;
  }
  if (!running_ || scene != "GameScene" || !ProcessManager::instance) return;
  // What is played, not what was selected: the sequencer's process type also
  // passes over the entries it drops (a skipped seasoning, a mini-game whose
  // interval does not come round), and keeps the last of them while the
  // completed panel shows. A mini-game counts when its object runs, under the
  // type it was created for; a grill phase counts when the stage enters it.
  ProcessManager& pm = *ProcessManager::instance;
  engine::GameObject* miniGame = pm.curProcessObject.get();
  if (miniGame && miniGame->activeInHierarchy() && miniGame->GetInstanceID() != lastMiniGame_) {
    lastMiniGame_ = miniGame->GetInstanceID();
    current_.processes.push_back(static_cast<int>(pm.curProcessType));
  }
  if (ember::GameManager* gm = ember::GameManager::instance) {
    bool shown = gm->gameObject()->activeInHierarchy();
    int stage = shown ? gm->currStage : 0;
    if (stage != lastStage_ && (stage == 1 || stage == 2))
      current_.processes.push_back(
          static_cast<int>(stage == 1 ? ProcessType::Burner : ProcessType::Seasoning));
    lastStage_ = stage;
    // The stage starts the game again from level 1 past the last level: the
    // level is the one it plays (and reports in "level_start").
    current_.level = Global::_curLevel;
    current_.stars = gm->ResultStar;
    current_.burnt_rate = gm->BurntRate;
  }
}

void LevelRecorder::ObserveEconomy(engine::World& world) {
  // Every change of the balance is a gain or a purchase: the two are never
  // netted within a frame by anything the game does.
  int coins = Data::Coin();
  if (lastCoins_ >= 0 && coins > lastCoins_) earned_ += coins - lastCoins_;
  if (lastCoins_ >= 0 && coins < lastCoins_) spent_ += lastCoins_ - coins;
  lastCoins_ = coins;
  auto* overlay = world.FindSystem<services::HouseAdOverlay>();
  bool shown = overlay && overlay->advert() && overlay->ads();
  if (shown && !advertShown_)
    ++(overlay->ads()->showingKind() == services::AdKind::Rewarded ? adverts_ : interstitials_);
  advertShown_ = shown;
}

void LevelRecorder::Begin(engine::World& world) {
  running_ = true;
  current_ = LevelReport{};
  // Declining a visit has already raised the level in memory by now.
  current_.level = Global::_curLevel;
  current_.vip = ember::VIPCustomer::isLevelVipCustomer;
  current_.coins_before = Data::Coin();
  startFrame_ = world.time().frameCount;
  startTime_ = world.time().time;
  startRealTime_ = world.time().unscaledTime;
  lastMiniGame_ = 0;
  lastStage_ = 0;
}

void LevelRecorder::Finish(engine::World& world) {
  running_ = false;
  current_.coins_after = Data::Coin();
  current_.frames = world.time().frameCount - startFrame_;
  current_.game_seconds = world.time().time - startTime_;
  current_.real_seconds = world.time().unscaledTime - startRealTime_;
  if (economy_) {
    current_.economy = true;
    current_.coins_earned = std::exchange(earned_, 0);
    current_.coins_spent = std::exchange(spent_, 0);
    current_.adverts = std::exchange(adverts_, 0);
    current_.interstitials = std::exchange(interstitials_, 0);
    current_.keys = engine::PlayerPrefs::GetInt(PrefsKeys::KeysCollected);
    current_.mystery = engine::PlayerPrefs::GetInt(PrefsKeys::MysteryBonus);
    const std::string_view families[4] = {ember::ItemFamily::kDecorations,
                                          ember::ItemFamily::kBurners, ember::ItemFamily::kNozzles,
                                          ember::ItemFamily::kKitchenKnifes};
    std::vector<std::string> ownedNow;
    for (int i = 0; i < 4; ++i) {
      nlohmann::ordered_json owned = ember::ItemFamily::Owned(families[i]);
      current_.owned[i] = owned.is_object() ? static_cast<int>(owned.size()) : 0;
      if (owned.is_object())
        for (auto& [index, name] : owned.items())
          if (name.is_string()) ownedNow.push_back(name.get<std::string>());
      if (reports_.empty()) current_.catalogue.push_back(ember::Store::PublishedNames(families[i]));
    }
    for (const std::string& name : ownedNow)
      if (std::find(ownedBefore_.begin(), ownedBefore_.end(), name) == ownedBefore_.end())
        current_.new_items.push_back(name);
    ownedBefore_ = std::move(ownedNow);
  }
  reports_.push_back(current_);
  if (onLevelFinished) onLevelFinished(current_);
}

}  // namespace autoplay
