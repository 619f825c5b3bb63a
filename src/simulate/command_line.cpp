// The simulator's command line. CLI11 is costly to compile: of the simulator
// only this file includes it.
#include <CLI/CLI.hpp>

#include <iostream>

#include "simulate/simulate.h"

namespace simulate {
namespace {

// Reads the simulator's arguments and hands them to the code that does the work. Main passes a
// command line whose argv[2] is "merge" to MergeMain, which ends in Merge; otherwise it fills an
// Options and ends in Run. CLI11 checks number ranges and existing paths while it parses, and the
// shard and profile texts are taken apart afterwards. Bad input leaves through Fail with exit code
// 2, a request for help through app.exit.
int Fail(const std::string& message) {
  std::cerr << "ember-grill simulate: " << message << "\n";
  return 2;
}

// "K/N" with 1 <= K <= N.
bool ParseShard(const std::string& text, int& index, int& count) {
  size_t slash = text.find('/');
  if (slash == std::string::npos) return false;
  try {
    size_t used = 0;
    // stoi stops quietly at the first character that is no digit, so the count of characters used
    // is compared with the length: "3x/8" uses 1 of 2 and is refused. Text without a number, or a
    // number too big for int, throws and ends in the catch.
    index = std::stoi(text.substr(0, slash), &used);
    if (used != slash) return false;
    std::string rest = text.substr(slash + 1);
    count = std::stoi(rest, &used);
    // "3/8/2" fails here: the rest is "8/2", of which stoi uses one character of three.
    if (used != rest.size()) return false;
  } catch (const std::exception&) {
    return false;
  }
  return count >= 1 && index >= 1 && index <= count;
}

int MergeMain(int argc, char** argv) {
  CLI::App app{"Joins the output folders of simulate shards into one.",
               "ember-grill simulate merge"};
  std::vector<std::string> dirs;
  std::string out;
  app.add_option("dirs", dirs, "the shards' output folders")
      ->required()
      ->check(CLI::ExistingDirectory);
  app.add_option("--out", out, "the folder to write the joined results to")->required();
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    return Fail(std::string(e.what()) + " (see --help)");
  }
  return Merge(dirs, out);
}

}  // namespace

int Main(int argc, char** argv) {
  // argv[1] is "simulate": the rest is the simulator's own.
  if (argc >= 3 && std::string(argv[2]) == "merge") return MergeMain(argc - 2, argv + 2);
  CLI::App app{
      "Plays one headless game per seed, profile and tuning in a pool of processes, and writes "
      "levels.csv, summary.txt and pictures to --out.\n"
      "  ember-grill simulate merge DIR... --out DIR  joins the folders of --shard runs.",
      "ember-grill simulate"};
  Options o;
  std::string profiles = "casual,skilled,spender,advert-lover", shard;
  app.add_option("--seeds", o.seeds, "games per profile: seeds 1 to N")
      ->required()
      ->check(CLI::Range(1, 1'000'000));
  app.add_option("--levels", o.levels, "levels each game plays")
      ->required()
      ->check(CLI::Range(1, 100'000));
  app.add_option("--profiles", profiles,
                 "comma-separated player profiles (assets/profiles/NAME.json)");
  app.add_option("--variant", o.variant,
                 "a remote-config document; every game is also played with it, beside the default")
      ->check(CLI::ExistingFile);
  app.add_option("--jobs", o.jobs, "games at once (default: one per core)")
      ->check(CLI::Range(1, 4096));
  app.add_option("--shard", shard, "K/N: play only seeds K, K+N, K+2N ... (join with merge)");
  app.add_option("--out", o.out, "the folder for the results")->required();
  // The empty group name keeps this option out of the help text.
  app.add_option("--binary", o.binary, "the game to start (default: this binary)")->group("");
  try {
    // Skips the program's name, so that "simulate" stands where CLI11 expects argv[0].
    app.parse(argc - 1, argv + 1);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    return Fail(std::string(e.what()) + " (see --help)");
  }
  if (!shard.empty() && !ParseShard(shard, o.shardIndex, o.shardCount))
    return Fail("--shard: expected K/N with 1 <= K <= N, got '" + shard + "'");
  std::stringstream list(profiles);
  // Empty pieces are dropped: "casual,,spender," names two profiles, and "," names none and is
  // refused below. Spaces are kept as part of a name.
  for (std::string name; std::getline(list, name, ',');)
    if (!name.empty()) o.profiles.push_back(name);
  if (o.profiles.empty()) return Fail("--profiles: no profile named");
  return Run(o);
}

}  // namespace simulate
