#include "autoplay/level_recorder.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "flow/data.h"
#include "flow/global.h"
#include "flow/process_manager.h"
#include "grill/game_manager.h"
#include "progression/vip_customer.h"
#include "platform/engine/engine.h"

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
  return j.dump();
}

void LevelRecorder::Observe(engine::World& world) {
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
  reports_.push_back(current_);
  if (onLevelFinished) onLevelFinished(current_);
}

}  // namespace autoplay
