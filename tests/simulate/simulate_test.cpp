// The balance simulator as a designer runs it: the game's own binary, `simulate`
// starting real games in a pool of processes. Its table must not depend on how
// many games ran at once or on how many machines; a tuning change and a
// profile's choices must show in it.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "../app/run_game.h"
#include "../app/shell_run.h"
#include "autoplay/bot_profile.h"
#include "simulate/simulate.h"
#include "tests/temp_dir.h"

namespace {

// Starts `ember-grill simulate ARGS --out DIR` (or merge) and gives the process.
std::unique_ptr<GameProcess> Simulate(const TempDir& dir, const std::string& name,
                                      std::vector<std::string> args) {
  args.insert(args.begin(), "simulate");
  args.push_back("--out");
  args.push_back((dir / name).string());
  return std::make_unique<GameProcess>(args, dir / (name + ".log"));
}

TEST(Simulate, TableIsTheSameWhateverTheJobsAndShards) {
  TempDir dir;
  // The casual profile draws its own advert choices and aim: those too must repeat.
  const std::vector<std::string> run = {"--seeds", "2", "--levels", "6", "--profiles", "casual"};
  auto with = [&](std::vector<std::string> extra) {
    std::vector<std::string> args = run;
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  };
  std::map<std::string, std::unique_ptr<GameProcess>> games;
  games["one"] = Simulate(dir, "one", with({"--jobs", "1"}));
  games["four"] = Simulate(dir, "four", with({"--jobs", "4"}));
  games["again"] = Simulate(dir, "again", with({"--jobs", "4"}));
  games["shard1"] = Simulate(dir, "shard1", with({"--shard", "1/2"}));
  games["shard2"] = Simulate(dir, "shard2", with({"--shard", "2/2"}));
  for (auto& [name, game] : games) ASSERT_EQ(game->Wait(), 0) << name << ":\n" << game->Output();
  auto merge =
      Simulate(dir, "merged", {"merge", (dir / "shard1").string(), (dir / "shard2").string()});
  ASSERT_EQ(merge->Wait(), 0) << merge->Output();

  std::string table = ReadAll(dir / "one" / "levels.csv");
  // A header and at least six levels for each of the two seeds.
  EXPECT_GE(std::count(table.begin(), table.end(), '\n'), 13);
  for (const char* other : {"four", "again", "merged"}) {
    EXPECT_EQ(ReadAll(dir / other / "levels.csv"), table) << other;
    EXPECT_EQ(ReadAll(dir / other / "summary.txt"), ReadAll(dir / "one" / "summary.txt")) << other;
  }
  EXPECT_NE(ReadAll(dir / "shard1" / "levels.csv"), table);
  for (const char* picture : {"coins.png", "stars.png", "catalogue.png", "funnel.png"})
    EXPECT_TRUE(std::filesystem::file_size(dir / "merged" / picture) > 1000) << picture;
  // The games' own folders are gone.
  EXPECT_FALSE(std::filesystem::exists(dir / "one" / ".games"));
}

// The table's columns by name, row by row.
std::vector<std::map<std::string, std::string>> Rows(const std::filesystem::path& csv) {
  std::istringstream in(ReadAll(csv));
  std::string line;
  std::getline(in, line);
  std::vector<std::string> names;
  std::istringstream header(line);
  for (std::string n; std::getline(header, n, ',');) names.push_back(n);
  std::vector<std::map<std::string, std::string>> rows;
  while (std::getline(in, line)) {
    std::map<std::string, std::string> row;
    std::istringstream fields(line);
    std::string f;
    for (const auto& n : names) {
      std::getline(fields, f, ',');
      row[n] = f;
    }
    rows.push_back(row);
  }
  return rows;
}

TEST(Simulate, VariantAndProfilesShowInTheTable) {
  TempDir dir;
  // Three stars pay twice as much in the variant.
  auto variant = dir.Write("double.json", R"({"parameters": {
    "Burner_ResultCoinThreeStarSetValue": {"defaultValue": {"value": "60"}}}})");
  auto game = Simulate(dir, "out",
                       {"--seeds", "1", "--levels", "3", "--profiles", "skilled,advert-lover",
                        "--variant", variant.string()});
  ASSERT_EQ(game->Wait(), 0) << game->Output();
  std::map<std::string, int> earned, adverts;
  for (auto& row : Rows(dir / "out" / "levels.csv")) {
    std::string key = row["tuning"] + "/" + row["profile"];
    earned[key] += std::stoi(row["coins_earned"]);
    adverts[key] += std::stoi(row["adverts"]);
  }
  // The first levels pay only their three stars to a player who takes no advert.
  EXPECT_EQ(earned["default/skilled"], 3 * 30);
  EXPECT_EQ(earned["variant/skilled"], 3 * 60);
  EXPECT_EQ(adverts["default/skilled"] + adverts["variant/skilled"], 0);
  EXPECT_GT(adverts["default/advert-lover"], 0);
  std::string summary = ReadAll(dir / "out" / "summary.txt");
  EXPECT_NE(summary.find("== variant / skilled"), std::string::npos);
  EXPECT_NE(summary.find("stalls and failures: none"), std::string::npos);
}

TEST(Simulate, ACasualPlayerEarnsFewerStars) {
  TempDir dir;
  auto game =
      Simulate(dir, "out", {"--seeds", "2", "--levels", "8", "--profiles", "casual,skilled"});
  ASSERT_EQ(game->Wait(), 0) << game->Output();
  std::map<std::string, int> stars, levels;
  for (auto& row : Rows(dir / "out" / "levels.csv")) {
    stars[row["profile"]] += std::stoi(row["stars"]);
    ++levels[row["profile"]];
  }
  // The careful player rates three stars throughout; the casual one burns
  // spots and over-seasons now and then (and replays a level rated one star).
  EXPECT_EQ(stars["skilled"], 3 * levels["skilled"]);
  EXPECT_LT(stars["casual"] * levels["skilled"], stars["skilled"] * levels["casual"]);
}

// Whether any process runs with this text on its command line.
bool AnyProcessNaming(const std::string& text) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
    std::string cmdline = ReadAll(entry.path() / "cmdline");
    std::replace(cmdline.begin(), cmdline.end(), '\0', ' ');
    if (cmdline.find(text) != std::string::npos) return true;
  }
  return false;
}

TEST(Simulate, AStoppedRunEndsItsGames) {
  TempDir dir;
  auto run = Simulate(dir, "out", {"--seeds", "4", "--levels", "300", "--jobs", "2"});
  const std::filesystem::path games = dir / "out" / ".games";
  for (int i = 0; i < 500 && !AnyProcessNaming(games.string()); ++i) usleep(10000);
  ASSERT_TRUE(AnyProcessNaming(games.string())) << run->Output();
  kill(run->pid, SIGTERM);
  EXPECT_EQ(run->Wait(), 128 + SIGTERM) << run->Output();
  EXPECT_FALSE(AnyProcessNaming(games.string()));
  EXPECT_FALSE(std::filesystem::exists(games));
  EXPECT_FALSE(std::filesystem::exists(dir / "out" / "levels.csv"));
}

TEST(Simulate, RefusesWhatItCannotRun) {
  TempDir dir;
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--seeds", "1", "--levels", "1", "--profiles", "../secret"}, "no profile '../secret'"},
      {{"--seeds", "1", "--levels", "1", "--shard", "3/2"}, "--shard: expected K/N"},
      {{"--levels", "1"}, "--seeds is required"},
  };
  for (const Case& c : cases) {
    auto game = Simulate(dir, "out", c.args);
    EXPECT_EQ(game->Wait(), 2) << game->Output();
    EXPECT_NE(game->Output().find(c.message), std::string::npos) << game->Output();
  }
}

TEST(BotProfile, ReadsChoicesAndRefusesUnknownOnes) {
  autoplay::BotOptions o;
  std::string error;
  ASSERT_TRUE(autoplay::ParseBotProfile(
      R"({"adverts": "sometimes", "advert_share": 0.3, "spending": "cheapest",
          "skill": {"aim_error": 99, "hesitation": 5, "lingering": 0.5, "seasoning_spread": 0.1}})",
      o, error))
      << error;
  EXPECT_FLOAT_EQ(o.advertShare, 0.3f);
  EXPECT_TRUE(o.spend);
  EXPECT_EQ(o.unlocksPerVisit, 1);
  EXPECT_FLOAT_EQ(o.aimError, 3.5f);  // clamped where the sweep still finishes
  EXPECT_EQ(o.hesitation, 5);
  EXPECT_FLOAT_EQ(o.lingering, 0.02f);  // rests short enough for the sweep to finish
  EXPECT_FLOAT_EQ(o.seasoningSpread, 0.1f);
  for (const char* bad : {R"({"adverts": "often"})", R"({"spending": "all"})",
                          R"({"skill": {"hesitation": "long"}})", "[1]"}) {
    EXPECT_FALSE(autoplay::ParseBotProfile(bad, o, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

}  // namespace
