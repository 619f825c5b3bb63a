// The pool of games: each a real `ember-grill --headless --autoplay` with its
// own data directory, its stdout and stderr in files there; read once it has
// exited (the level lines and the state dump), then removed.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "platform/engine/resources.h"
#include "simulate/simulate.h"

// Plays many games as child processes and gathers what they leave behind. Run lists the games,
// keeps up to o.jobs of them going through Start, waits for whichever ends first and lets Collect
// turn its files into rows and stalls; then it sorts, writes and reports. Merge takes results
// already written by several runs through the same sorting and writing. The signal handler shares
// just stopSignal with the loop in Run, which itself ends the games and clears their folders.
extern char** environ;

namespace simulate {
namespace fs = std::filesystem;

// The position here is the index into Row::owned, and the names are the keys looked up in a level
// line's "owned" object, so reordering them moves the counts to other slots.
const char* const kFamilies[4] = {"decorations", "burners", "nozzles", "kitchenknifes"};

namespace {

constexpr int kStalledExit = 3;  // the game's exit when its bot stalled

// The signal that asked the run to stop (interrupt or terminate), else 0.
volatile std::sig_atomic_t stopSignal = 0;
// Only stores the number, since little else may be done inside a signal handler; the loop in Run
// acts on it.
void OnStop(int signal) {
  stopSignal = signal;
}

// While a run plays, an interrupt or a terminate ends its games too rather
// than leaving them to play on with nobody to read them.
class StopHandlers {
 public:
  // Clears a stop left from an earlier run and keeps the former handlers, which the destructor
  // puts back.
  StopHandlers() {
    stopSignal = 0;
    struct sigaction stop = {};
    stop.sa_handler = OnStop;  // no SA_RESTART: waitpid returns to look at the flag
    sigemptyset(&stop.sa_mask);
    sigaction(SIGINT, &stop, &interrupt_);
    sigaction(SIGTERM, &stop, &terminate_);
  }
  ~StopHandlers() {
    sigaction(SIGINT, &interrupt_, nullptr);
    sigaction(SIGTERM, &terminate_, nullptr);
  }

 private:
  struct sigaction interrupt_ = {}, terminate_ = {};
};

struct Game {
  std::string tuning, profile;
  int seed = 0;
  fs::path dir;  // its data directory, with its output files
};

// A file that cannot be opened gives an empty text, so a game that died before writing needs no
// special case.
std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Strings are joined bare and other values as JSON: ["a", 3] with "+" gives "a+3". Anything but an
// array, such as the null of a missing key, gives an empty text.
std::string Joined(const nlohmann::json& list, const char* gap) {
  std::string out;
  if (!list.is_array()) return out;
  for (const auto& v : list) {
    if (!out.empty()) out += gap;
    out += v.is_string() ? v.get<std::string>() : v.dump();
  }
  return out;
}

// The last non-empty line of a text.
std::string LastLine(const std::string& text) {
  std::istringstream in(text);
  std::string line, last;
  while (std::getline(in, line))
    if (!line.empty()) last = line;
  return last;
}

// Reads a finished game's files into the results.
void Collect(const Game& game, int status, Results& results) {
  // The false makes a parse failure return a discarded value instead of throwing. It is no object,
  // so a game without a readable dump keeps seed property 0 and cohort "-".
  nlohmann::json dump = nlohmann::json::parse(ReadText(game.dir / "state.json"), nullptr, false);
  int seedProperty = 0;
  std::string cohort = "-";
  if (dump.is_object()) {
    seedProperty = dump["prefs"].value("user_property_seed", 0);
    std::string conditions = Joined(dump["remote_config"]["true_conditions"], "+");
    if (!conditions.empty()) cohort = conditions;
  }
  std::istringstream lines(ReadText(game.dir / "stdout.txt"));
  int played = 0;
  for (std::string line; std::getline(lines, line);) {
    // Lines that are not JSON objects with a "level" are skipped and not counted, so other output
    // may stand between the level lines.
    nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_object() || !j.contains("level")) continue;
    Row r;
    r.tuning = game.tuning;
    r.profile = game.profile;
    r.seed = game.seed;
    // Counts this game's level lines from 1, apart from the level number the game itself reports.
    r.played = ++played;
    r.level = j.value("level", 0);
    r.vip = j.value("vip", false);
    r.processes = Joined(j["processes"], " ");
    r.stars = j.value("stars", 0);
    r.coinsBefore = j.value("coins_before", 0);
    r.coinsAfter = j.value("coins_after", 0);
    r.coinsEarned = j.value("coins_earned", 0);
    r.coinsSpent = j.value("coins_spent", 0);
    r.keys = j.value("keys", 0);
    r.mystery = j.value("mystery", 0);
    for (int f = 0; f < 4; ++f) r.owned[f] = j["owned"].value(kFamilies[f], 0);
    r.adverts = j.value("adverts", 0);
    r.interstitials = j.value("interstitials", 0);
    r.gameSeconds = j.value("game_seconds", 0.0);
    r.seedProperty = seedProperty;
    r.cohort = cohort;
    r.newItems = Joined(j["new_items"], " ");
    // Taken from the first level line that carries it, then kept for the whole run.
    if (results.catalogue.empty() && j.contains("catalogue"))
      for (const auto& family : j["catalogue"])
        results.catalogue.push_back(family.get<std::vector<std::string>>());
    results.rows.push_back(std::move(r));
  }
  // A failed game adds a stall, yet the rows of the levels it did finish stay in the results.
  if (status != 0) {
    std::string message = LastLine(ReadText(game.dir / "stderr.txt"));
    if (message.empty()) message = "exited with " + std::to_string(status);
    results.stalls.push_back({game.tuning, game.profile, game.seed, status, message});
  }
}

// Starts one game and returns its process id, or -1 if it could not be started. The game's folder
// is emptied first, so that files left by an earlier run are not read as this game's.
pid_t Start(const Options& o, const Game& game, const fs::path& profileFile) {
  std::error_code ec;
  fs::remove_all(game.dir, ec);
  fs::create_directories(game.dir, ec);
  std::vector<std::string> args = {o.binary,
                                   "--headless",
                                   "--autoplay",
                                   "--levels",
                                   std::to_string(o.levels),
                                   "--seed",
                                   std::to_string(game.seed),
                                   "--data-dir",
                                   (game.dir / "data").string(),
                                   "--bot-profile",
                                   profileFile.string(),
                                   "--economy-lines",
                                   "--log-level",
                                   "off",
                                   "--dump-state",
                                   (game.dir / "state.json").string()};
  if (game.tuning == "variant") {
    args.push_back("--remote-config");
    args.push_back(o.variant);
  }
  // These pointers lead into the strings of args, so nothing may be added to args from here on.
  // The list must end with a null pointer.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  std::string out = (game.dir / "stdout.txt").string(), err = (game.dir / "stderr.txt").string();
  // Opened in the child as its descriptors 1 and 2; the folder must exist by then, which is why it
  // is created above.
  posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  // posix_spawn returns the error instead of setting errno, and may leave pid undefined when it
  // fails, so pid is set back to -1. The child inherits this process's environment.
  if (posix_spawn(&pid, o.binary.c_str(), &files, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&files);
  return pid;
}

void ShowProgress(size_t finished, size_t total, size_t running, size_t stalls) {
  constexpr int kWidth = 40;
  // Multiplies before dividing, as the division is in whole numbers: 10 of 80 games give 400 / 80
  // = 5 marks. With no games at all the bar is full.
  int filled = total ? static_cast<int>(kWidth * finished / total) : kWidth;
  std::cerr << "\rsimulate [" << std::string(filled, '#') << std::string(kWidth - filled, '.')
            << "] " << finished << "/" << total << " games, " << running << " running";
  if (stalls) std::cerr << ", " << stalls << " not finished";
  std::cerr << std::flush;
}

// A profile name names a file beside the others, nothing else.
bool PlainName(const std::string& name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
}

}  // namespace

int Run(const Options& given) {
  Options o = given;
  if (o.binary.empty()) o.binary = fs::read_symlink("/proc/self/exe").string();
  // hardware_concurrency may answer 0 when the number of cores is unknown; the pool needs at least
  // one place.
  if (o.jobs <= 0) o.jobs = std::max(1u, std::thread::hardware_concurrency());
  std::map<std::string, fs::path> profileFiles;
  // The profiles are checked before a folder is made or a game started, so a mistyped name leaves
  // nothing behind.
  for (const std::string& name : o.profiles) {
    fs::path file = engine::Resources::assetsDir() / "profiles" / (name + ".json");
    if (!PlainName(name) || !fs::is_regular_file(file)) {
      std::cerr << "ember-grill simulate: no profile '" << name << "' (" << file.string() << ")\n";
      return 2;
    }
    profileFiles[name] = file;
  }
  std::error_code ec;
  fs::create_directories(o.out, ec);
  if (ec) {
    std::cerr << "ember-grill simulate: cannot create " << o.out << ": " << ec.message() << "\n";
    return 2;
  }
  if (!o.variant.empty()) o.variant = fs::absolute(o.variant).string();
  // Removed as a whole when the run ends or is stopped, so nothing worth keeping may be put in it.
  fs::path work = fs::absolute(o.out) / ".games";

  std::vector<Game> games;
  std::vector<std::string> tunings = {"default"};
  if (!o.variant.empty()) tunings.push_back("variant");
  // The seeds start at the shard's index and step by the shard count: shard 2 of 4 with 10 seeds
  // plays 2, 6 and 10. Shards with the same count and different indexes therefore share no seed.
  for (const auto& tuning : tunings)
    for (const auto& profile : o.profiles)
      for (int seed = o.shardIndex; seed <= o.seeds; seed += o.shardCount)
        games.push_back(
            {tuning, profile, seed, work / (tuning + "-" + profile + "-" + std::to_string(seed))});

  Results results;
  // Process id to index in games. The vector is not changed once the loop starts, so indexes and
  // references into it stay good.
  std::map<pid_t, size_t> running;
  size_t next = 0, finished = 0;
  StopHandlers handlers;
  while (finished < games.size()) {
    if (stopSignal) {
      // All games are told to stop before the first is waited for, so they shut down side by side.
      // The wait comes before the removal because a live game could still write into its folder.
      for (const auto& [pid, index] : running) kill(pid, SIGTERM);
      for (const auto& [pid, index] : running) waitpid(pid, nullptr, 0);
      fs::remove_all(work, ec);
      std::cerr << "\nember-grill simulate: stopped; " << finished << " of " << games.size()
                << " games had finished, nothing written\n";
      // The shell's convention for an end by signal: 130 for an interrupt (2), 143 for a terminate
      // (15).
      return 128 + stopSignal;
    }
    while (next < games.size() && running.size() < static_cast<size_t>(o.jobs)) {
      pid_t pid = Start(o, games[next], profileFiles[games[next].profile]);
      if (pid < 0) {
        results.stalls.push_back({games[next].tuning, games[next].profile, games[next].seed, -1,
                                  "could not start " + o.binary});
        // A game that never started counts as finished too, or the loop would not reach its end.
        ++finished;
      } else {
        running[pid] = next;
      }
      ++next;
    }
    // Drawn once the pool is full again, so it counts the games really running.
    ShowProgress(finished, games.size(), running.size(), results.stalls.size());
    // Nothing runs after the refill only when the remaining games all failed to start; finished
    // then equals the total and the loop ends.
    if (running.empty()) continue;
    int status = 0;
    pid_t pid = waitpid(-1, &status, 0);
    if (pid < 0) {
      if (errno == EINTR) continue;  // a stop signal: looked at above
      break;                         // no game left to wait for
    }
    auto it = running.find(pid);
    if (it == running.end()) continue;
    const Game& game = games[it->second];
    running.erase(it);
    // An exit code is kept as it is, and a death by signal becomes 128 plus its number: a kill (9)
    // gives 137.
    int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    Collect(game, code, results);
    // Cleared game by game, so the disk holds little more than the games now running.
    fs::remove_all(game.dir, ec);
    ++finished;
  }
  ShowProgress(finished, games.size(), 0, results.stalls.size());
  std::cerr << "\n";
  fs::remove_all(work, ec);
  // Games end in an order that varies with timing, so the rows are sorted before they are written.
  SortResults(results);
  std::string error;
  if (!WriteResults(results, o.out, error)) {
    std::cerr << "ember-grill simulate: " << error << "\n";
    return 2;
  }
  for (const Stall& s : results.stalls)
    std::cerr << "ember-grill simulate: " << s.tuning << " " << s.profile << " seed " << s.seed
              << (s.exit == kStalledExit ? " stalled: " : " failed: ") << s.message << "\n";
  // 0 when all games finished, 1 when some did not though the results were written, 2 when setting
  // up or writing failed.
  return results.stalls.empty() ? 0 : 1;
}

// Reads all the folders before writing: the first that cannot be read ends the merge with 2 and no
// output. The stalls are carried over too, so one unfinished game in one shard makes the joined
// result 1.
int Merge(const std::vector<std::string>& dirs, const std::string& out) {
  Results all;
  for (const std::string& dir : dirs) {
    Results part;
    std::string error;
    if (!ReadResults(dir, part, error)) {
      std::cerr << "ember-grill simulate merge: " << error << "\n";
      return 2;
    }
    all.rows.insert(all.rows.end(), part.rows.begin(), part.rows.end());
    all.stalls.insert(all.stalls.end(), part.stalls.begin(), part.stalls.end());
    // The first part with a catalogue supplies it for all, so the shards should come from the same
    // game build.
    if (all.catalogue.empty()) all.catalogue = part.catalogue;
  }
  SortResults(all);
  std::error_code ec;
  fs::create_directories(out, ec);
  std::string error;
  if (!WriteResults(all, out, error)) {
    std::cerr << "ember-grill simulate merge: " << error << "\n";
    return 2;
  }
  return all.stalls.empty() ? 0 : 1;
}

}  // namespace simulate
