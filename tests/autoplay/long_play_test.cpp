// Long play as a player starts it: the game's own binary, headless, the bot
// playing from a fresh install, several games at once in their own processes.
// Between them the games meet every mini-game, every washing-up layout, a VIP
// visit, the chest, the mystery bonus and the special offer, and the bot
// finishes every level it is asked for (a stall ends a run with exit code 3).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "../app/run_game.h"
#include "platform/engine/prefs/prefs.h"
#include "tests/temp_dir.h"

namespace {

struct LongRun {
  const char* name;
  int seed;
  const char* modes;     // --spend, --watch-ads, both or none
  const char* document;  // a remote configuration, or none
  int levels;
};

// Keys lie on every level and the offer always comes: the chest opens early.
constexpr const char* kBonusDocument = R"({"parameters": {
  "KeyAppearenceRate": {"defaultValue": {"value": "100"}},
  "IsConsecutiveKeyAppearence": {"defaultValue": {"value": "true"}},
  "OfferBonusRate": {"defaultValue": {"value": "100"}}}})";
constexpr const char* kPuzzleDocument = R"({"parameters": {
  "Burner_SortPuzzleType": {"defaultValue": {"value": "1"}}}})";

std::vector<nlohmann::json> LevelLines(const std::string& output) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_discarded() && j.contains("level")) lines.push_back(j);
  }
  return lines;
}

// The rewards the publisher saw paid through an advert, by kind.
std::set<std::string> RewardedKinds(const std::filesystem::path& analytics) {
  std::set<std::string> kinds;
  std::ifstream in(analytics);
  for (std::string line; std::getline(in, line);) {
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_discarded() && j.value("event", "") == "dad_play_reward")
      kinds.insert(j["params"].value("ad_type", ""));
  }
  return kinds;
}

TEST(LongPlay, SeedsAndModesFinishEveryLevelAndMeetEveryPartOfTheGame) {
  const LongRun runs[] = {
      // Fifteen levels and their VIP visits: washing up six times, its six layouts.
      {"plain", 1, "", nullptr, 18},
      {"spend-puzzle", 2, "--spend", kPuzzleDocument, 6},
      // Buying knives and watching adverts: the cutting board of level 5.
      {"spend-ads", 3, "--spend --watch-ads", nullptr, 6},
      {"ads-bonus", 4, "--watch-ads", kBonusDocument, 6},
  };
  TempDir dir;
  std::vector<std::unique_ptr<GameProcess>> games;
  for (const LongRun& run : runs) {
    std::filesystem::path data = dir.path / run.name;
    std::vector<std::string> args = {"--headless",  "--autoplay",
                                     "--levels",    std::to_string(run.levels),
                                     "--seed",      std::to_string(run.seed),
                                     "--data-dir",  data.string(),
                                     "--log-level", "warning"};
    std::istringstream modes(run.modes);
    for (std::string m; modes >> m;) args.push_back(m);
    if (run.document) {
      args.push_back("--remote-config");
      args.push_back(dir.Write(std::string(run.name) + ".json", run.document).string());
    }
    games.push_back(
        std::make_unique<GameProcess>(args, dir.path / (std::string(run.name) + ".txt")));
  }

  std::map<int, int> played;  // process type: levels that played it, over all runs
  bool vip = false;
  for (size_t i = 0; i < games.size(); ++i) {
    const LongRun& run = runs[i];
    SCOPED_TRACE(run.name);
    int code = games[i]->Wait();
    std::string output = games[i]->Output();
    EXPECT_EQ(code, 0) << output.substr(output.size() > 2000 ? output.size() - 2000 : 0);
    std::vector<nlohmann::json> lines = LevelLines(output);
    EXPECT_EQ(static_cast<int>(lines.size()), run.levels);
    for (const auto& line : lines) {
      vip = vip || line.value("vip", false);
      for (int p : line["processes"]) ++played[p];
    }
    if (std::string(run.name) == "ads-bonus") {
      std::set<std::string> kinds = RewardedKinds(dir.path / run.name / "analytics.jsonl");
      for (const char* kind : {"chest_bonus", "mysterious_bonus", "offer_bonus"})
        EXPECT_TRUE(kinds.count(kind)) << kind;
    }
  }
  EXPECT_TRUE(vip);
  for (int process : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}) EXPECT_GT(played[process], 0) << process;
  // The layouts come round in turn, one a visit.
  EXPECT_GE(played[1], 6);
}

// A level that cannot be finished (a thousand cuts on the board, beyond what
// the remote configuration may set, so a tester's local value) is a stall,
// not a slow run: one line says where, and the run fails at once.
TEST(LongPlay, AStallEndsTheRunWithOneLineSayingWhere) {
  TempDir dir;
  {
    engine::PrefsStore store(dir.path / "data" / "prefs.db");
    store.SetInt("DataConfigMode", 1);
    store.SetInt("Burner_CuttingSpeed_CuttingFoodProcess", 1000);
  }
  GameProcess game({"--headless", "--autoplay", "--levels", "6", "--seed", "1", "--data-dir",
                    (dir.path / "data").string(), "--log-level", "warning"},
                   dir.path / "out.txt");
  EXPECT_EQ(game.Wait(), 3);
  std::string output = game.Output();
  EXPECT_NE(output.find("ember-grill: the bot made no progress for 120 s: level 5, process 3 "
                        "(cutting food), layout 1, scene GameScene, frame "),
            std::string::npos)
      << output;
  EXPECT_EQ(LevelLines(output).size(), 4u);
}

}  // namespace
