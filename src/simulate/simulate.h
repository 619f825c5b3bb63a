// The balance simulator: many headless games of the real binary, one per
// seed, profile and tuning, played in a pool of processes; their level lines
// and state dumps become one table, a summary and pictures.
#pragma once

#include <string>
#include <vector>

namespace simulate {

// `ember-grill simulate ...` and `ember-grill simulate merge ...`; argv[0] is
// the binary, argv[1] "simulate". Gives the exit code.
int Main(int argc, char** argv);

struct Options {
  int seeds = 0;
  int levels = 0;
  std::vector<std::string> profiles;   // names under assets/profiles
  std::string variant;                 // a remote-config document; empty: the default only
  int jobs = 0;                        // 0: one per core
  int shardIndex = 1, shardCount = 1;  // plays seeds shardIndex, shardIndex + shardCount, ...
  std::string out;
  std::string binary;  // the game to start; empty: this very binary
};

// One level played by one game, as the CSV holds it.
struct Row {
  std::string tuning;  // "default" or "variant"
  std::string profile;
  int seed = 0;
  int played = 0;  // levels finished before this one in the game, from 1
  int level = 0;
  bool vip = false;
  std::string processes;  // process numbers, space-separated
  int stars = 0;
  int coinsBefore = 0, coinsAfter = 0, coinsEarned = 0, coinsSpent = 0;
  int keys = 0, mystery = 0;
  int owned[4] = {};  // decorations, burners, nozzles, kitchen knives
  int adverts = 0, interstitials = 0;
  double gameSeconds = 0;
  int seedProperty = 0;
  std::string cohort;    // the variant's true conditions, '+'-joined; "-" when none
  std::string newItems;  // names first owned in this level, space-separated
};

// A game that did not finish: the bot stalled (exit 3) or the game failed.
struct Stall {
  std::string tuning, profile;
  int seed = 0;
  int exit = 0;
  std::string message;  // the game's last line on stderr
};

// Everything a run leaves, and what merge joins.
struct Results {
  std::vector<Row> rows;
  std::vector<Stall> stalls;
  std::vector<std::vector<std::string>> catalogue;  // by family, as the game lists it
};

extern const char* const kFamilies[4];  // decorations, burners, nozzles, kitchenknifes

// Plays the games and writes DIR; 0 when every game finished.
int Run(const Options& options);
// Joins the results of shards into one DIR, as one machine would have written it.
int Merge(const std::vector<std::string>& dirs, const std::string& out);

// The files of DIR (table.cpp): levels.csv, stalls.csv, catalogue.txt,
// summary.txt, sorted so that they never depend on the order games ended.
void SortResults(Results& results);
bool WriteResults(const Results& results, const std::string& dir, std::string& error);
bool ReadResults(const std::string& dir, Results& results, std::string& error);
std::string Summary(const Results& results);

// The pictures (plots.cpp), PNGs in DIR; false with a reason when none could be drawn.
bool DrawPictures(const Results& results, const std::string& dir, std::string& error);

}  // namespace simulate
