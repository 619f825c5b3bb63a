// The game killed between any two commits of its progress store: every
// purchase and reward reaches the store whole or not at all, and the game plays
// on from what is stored.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <memory>

#include "../platform/services/temp_dir.h"
#include "config/prefs_keys.h"
#include "platform/engine/prefs/prefs.h"
#include "run_game.h"

namespace {

namespace fs = std::filesystem;

// What a kill must never lose or pay twice, read from a stored progress file.
struct Progress {
  int coins = 0;
  int level = 1;
  int vipLevel = 1;
  int items = 0;    // owned items of every store family
  int upgrade = 0;  // interior upgrade steps
  int paidMiniGames = 0;
  bool movedAside = false;
};

Progress Read(const fs::path& data) {
  engine::PrefsStore store(data / "prefs.db");
  Progress p;
  p.movedAside = !store.movedAside().empty();
  p.coins = store.GetInt(PrefsKeys::currentCoin, 0);
  p.level = store.GetInt(PrefsKeys::currentLevel, 1);
  p.vipLevel = store.GetInt(PrefsKeys::CurrentVipLevel, 1);
  p.upgrade = store.GetInt(PrefsKeys::CurrentUpgradeInteriorLevel, 0);
  for (auto family :
       {PrefsKeys::burners, PrefsKeys::decorations, PrefsKeys::nozzles, PrefsKeys::kitchenknifes}) {
    auto owned = nlohmann::json::parse(store.GetString(family), nullptr, false);
    if (owned.is_object()) p.items += static_cast<int>(owned.size());
  }
  std::string paid = store.GetString(PrefsKeys::MiniGamesPaid);
  if (!paid.empty())
    p.paidMiniGames = 1 + static_cast<int>(std::count(paid.begin(), paid.end(), ','));
  return p;
}

// The fixed run: five levels of the bot with keys on every level and the offer
// always coming, taking every advert and spending coins, so it plays the
// store, the chest, the mystery bonus, the interior upgrade, the offer's gift
// and, on the fifth level, every mini-game.
std::vector<std::string> ScriptedRun(const fs::path& data, int levels) {
  return {
      "--headless",      "--autoplay",
      "--watch-ads",     "--spend",
      "--seed",          "1",
      "--levels",        std::to_string(levels),
      "--data-dir",      data.string(),
      "--log-level",     "error",
      "--remote-config", std::string(EMBER_SOURCE_ASSETS_DIR) + "/remote_config_bonus_shots.json"};
}

GameRun RunWithKillSwitch(long long killAt, const std::vector<std::string>& args,
                          const fs::path& output) {
  setenv("EMBER_TEST_KILL_AT_COMMIT", std::to_string(killAt).c_str(), 1);
  GameProcess process(args, output);
  unsetenv("EMBER_TEST_KILL_AT_COMMIT");
  int code = process.Wait();
  return {code, process.Output()};
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(CommitKill, EveryCommitOfAPlayedRunLeavesTheStateBeforeOrAfterIt) {
  ServicesTempDir dir;
  const fs::path whole = dir.path / "whole";
  GameRun counted = RunWithKillSwitch(0, ScriptedRun(whole, 5), dir.path / "whole.txt");
  ASSERT_EQ(counted.code, 0) << counted.output;
  const int commits = Count(counted.output, "prefs commit ");
  ASSERT_GT(commits, 20) << counted.output;

  // One killed run per commit, a few side by side (each started from this
  // thread: a fork beside other threads may hang in the child); then the same
  // store is started again and plays a level from where it stands.
  struct Kill {
    int at = 0;
    GameRun killed{0, {}};
    Progress stored;
    GameRun restarted{0, {}};
  };
  std::vector<Kill> kills(static_cast<size_t>(commits));
  auto data = [&](const Kill& k) { return dir.path / ("kill" + std::to_string(k.at)); };
  constexpr size_t kSideBySide = 3;
  for (size_t first = 0; first < kills.size(); first += kSideBySide) {
    const size_t end = std::min(first + kSideBySide, kills.size());
    std::vector<std::unique_ptr<GameProcess>> runs;
    for (size_t i = first; i < end; ++i) {
      kills[i].at = static_cast<int>(i) + 1;
      setenv("EMBER_TEST_KILL_AT_COMMIT", std::to_string(kills[i].at).c_str(), 1);
      runs.push_back(std::make_unique<GameProcess>(ScriptedRun(data(kills[i]), 5),
                                                   data(kills[i]).string() + ".txt"));
      unsetenv("EMBER_TEST_KILL_AT_COMMIT");
    }
    for (size_t i = first; i < end; ++i) {
      GameProcess& run = *runs[i - first];
      kills[i].killed = {run.Wait(), run.Output()};
      kills[i].stored = Read(data(kills[i]));
    }
    runs.clear();
    for (size_t i = first; i < end; ++i)
      runs.push_back(std::make_unique<GameProcess>(ScriptedRun(data(kills[i]), 1),
                                                   data(kills[i]).string() + "-again.txt"));
    for (size_t i = first; i < end; ++i) {
      GameProcess& run = *runs[i - first];
      kills[i].restarted = {run.Wait(), run.Output()};
    }
  }

  Progress before;  // a fresh install
  for (const Kill& k : kills) {
    SCOPED_TRACE("killed at commit " + std::to_string(k.at));
    EXPECT_EQ(k.killed.code, -1) << "the switch kills the game";
    EXPECT_EQ(Count(k.killed.output, "prefs commit "), k.at);
    const Progress& now = k.stored;
    EXPECT_FALSE(now.movedAside) << "a killed game's store is not damaged";
    EXPECT_GE(now.level, before.level) << "the level never goes back";
    EXPECT_GE(now.items, before.items);
    if (now.coins < before.coins) {
      EXPECT_GT(now.items + now.upgrade, before.items + before.upgrade)
          << "coins taken (" << before.coins << " -> " << now.coins
          << ") in the commit that gives what they paid for";
    }
    if (now.level > before.level || now.vipLevel > before.vipLevel) {
      EXPECT_GT(now.coins, before.coins) << "the next level comes with the level's coins";
    }
    if (now.paidMiniGames > before.paidMiniGames) {
      EXPECT_GT(now.coins, before.coins) << "a mini-game is marked paid with its coins";
    }
    EXPECT_EQ(k.restarted.code, 0) << k.restarted.output;
    EXPECT_NE(k.restarted.output.find("{\"level\":" + std::to_string(now.level) + ","),
              std::string::npos)
        << "plays on from the stored level " << now.level << ":\n"
        << k.restarted.output;
    before = now;
  }
  Progress last = Read(whole);
  EXPECT_GE(last.level, before.level);
  EXPECT_GE(last.coins + last.items, before.coins + before.items);
}

}  // namespace
