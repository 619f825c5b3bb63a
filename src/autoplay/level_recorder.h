// Watches a running game and writes down each finished level: the level and
// whether it was a VIP visit, the stars and burnt share, the coins before and
// after, the processes played in order, and how long it took. A level runs from
// the load of "GameScene" to the next "StartScene". The headless runs print one
// JSON line per level from these reports, whoever plays (the bot or a script).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace autoplay {

struct LevelReport {
  int level = 0;
  bool vip = false;
  int stars = 0;
  float burnt_rate = 0;
  int coins_before = 0;
  int coins_after = 0;
  std::vector<int> processes;  // ProcessType numbers in the order played
  int64_t frames = 0;          // frames from the game scene's load to the next start screen
  double game_seconds = 0;     // scaled game time: it stands still while an advert shows
  double real_seconds = 0;     // the time a player spends on it: every frame counts

  // The economy around the level, written down only when the recorder is
  // asked to (a simulation reads them; a plain run's line stays as it was).
  // Earned, spent and adverts count from the end of the level before (the
  // start screen's store and adverts belong to the level they lead to).
  bool economy = false;
  int coins_earned = 0;
  int coins_spent = 0;
  int adverts = 0;                     // rewarded adverts watched (the player chose them)
  int interstitials = 0;               // adverts the game showed between screens
  int keys = 0;                        // keys held at the end
  int mystery = 0;                     // the mystery bar's fill at the end, in percent
  int owned[4] = {};                   // items owned: decorations, burners, nozzles, kitchen knives
  std::vector<std::string> new_items;  // names first owned since the level before
  // The whole catalogue by family, on the first report only (empty after).
  std::vector<std::vector<std::string>> catalogue;
};

// {"level": 5, "vip": true, "stars": 3, ...} on one line, without a newline.
std::string ToJsonLine(const LevelReport& report);

class LevelRecorder {
 public:
  // Call once a frame.
  void Observe(engine::World& world);
  // Also write down the economy fields of each report.
  void RecordEconomy(bool on) { economy_ = on; }

  const std::vector<LevelReport>& reports() const { return reports_; }
  bool levelRunning() const { return running_; }
  // Called once per finished level.
  std::function<void(const LevelReport&)> onLevelFinished;

 private:
  void Begin(engine::World& world);
  void Finish(engine::World& world);

  void ObserveEconomy(engine::World& world);

  std::vector<LevelReport> reports_;
  bool economy_ = false;
  // Since the last finished level: coins seen last, earned, spent, adverts.
  int lastCoins_ = -1;
  int earned_ = 0, spent_ = 0, adverts_ = 0, interstitials_ = 0;
  bool advertShown_ = false;
  std::vector<std::string> ownedBefore_;  // every family's owned names at the last report
  LevelReport current_;
  bool running_ = false;
  std::string lastScene_;
  int64_t startFrame_ = 0;
  double startTime_ = 0;
  double startRealTime_ = 0;
  uint64_t lastMiniGame_ = 0;  // the mini-game object counted last
  int lastStage_ = 0;          // the grill stage's phase seen last (0 idle, 1, 2)
};

}  // namespace autoplay
