// Levels played headless by the bot from a fresh install, the way
// `ember-grill --headless --autoplay` plays them: the player's seconds (real
// time, adverts included) per wall second, for the frames alone
// (real_per_wall) and with the boot included (real_per_wall_boot:
// registering content, drawing sprites, synthesising sounds).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <random>

#include "autoplay/bot.h"
#include "config/data_config.h"
#include "content/game_boot.h"
#include "content/grill/grill_content.h"
#include "content/start/start_scene_content.h"
#include "flow/process_manager.h"
#include "platform/engine/audio/synth.h"
#include "platform/engine/engine.h"
#include "platform/engine/prefs/prefs.h"

namespace fs = std::filesystem;

namespace {

fs::path FreshDir() {
  std::random_device rd;
  fs::path dir = fs::temp_directory_path() / ("ember-grill-level-bench-" + std::to_string(rd()));
  fs::create_directories(dir);
  return dir;
}

// Wall and game seconds of the frames that played one kind of level or process.
struct KindTime {
  double wall = 0, game = 0, real = 0;
  int64_t frames = 0;
};

// Which process a frame belongs to: the sequencer's current process while a
// level plays, else 0 (start screen, loading, result panels).
int ProcessNow() {
  return ProcessManager::instance ? static_cast<int>(ProcessManager::instance->curProcessType) : 0;
}

// Plays `levels` levels in one process, as `--levels N` does, from the stored
// level `first` (5 plays the default sequence's mini-games); `puzzle`
// switches the food puzzle on. With `byProcess`, each frame's wall time is
// booked on the process it played (frames are timed one by one).
void PlayLevels(benchmark::State& state, int levels, int first = 1, bool puzzle = false,
                std::map<int, KindTime>* byProcess = nullptr) {
  double game = 0, real = 0, frames = 0, boot = 0, play = 0;
  for (auto _ : state) {
    engine::Debug::SetConsoleEnabled(false);
    engine::synth::SetSoundsHeard(false);
    const fs::path dir = FreshDir();
    auto t0 = std::chrono::steady_clock::now();
    {
      engine::World world;
      world.SetDataDir(dir.string());
      world.random().InitState(7);
      if (first > 1 || puzzle) {
        engine::PlayerPrefs::SetInt("currentLevel", first);
        if (puzzle) {
          DataConfig::SetDataConfigMode(1);
          DataConfig::SetBurner_SortPuzzleType(1);
        }
        engine::PlayerPrefs::Save();
      }
      autoplay::BotOptions options;
      options.levels = levels;
      autoplay::AutoplayBot bot(world, options);
      ember::content::RegisterFrontContent();
      ember::content::RegisterGrillContent();
      content::BootOptions bootOptions;
      content::BootGame(world, bootOptions);
      world.SetInputDriver(&bot);
      auto t1 = std::chrono::steady_clock::now();
      if (byProcess) {
        for (int i = 0; i < 99 * 180 * levels && !bot.done(); ++i) {
          int process = ProcessNow();
          auto a = std::chrono::steady_clock::now();
          world.StepFixed();
          auto b = std::chrono::steady_clock::now();
          KindTime& k = (*byProcess)[process];
          k.wall += std::chrono::duration<double>(b - a).count();
          k.game += world.time().deltaTime;
          k.real += world.time().unscaledDeltaTime;
          ++k.frames;
        }
      } else {
        world.RunUntil([&] { return bot.done(); }, 99 * 180 * levels);
      }
      auto t2 = std::chrono::steady_clock::now();
      boot += std::chrono::duration<double>(t1 - t0).count();
      play += std::chrono::duration<double>(t2 - t1).count();
      for (auto& r : bot.reports()) {
        game += r.game_seconds;
        real += r.real_seconds;
        frames += r.frames;
      }
      world.SetInputDriver(nullptr);
    }
    engine::Debug::SetConsoleEnabled(true);
    fs::remove_all(dir);
  }
  // Real time is what a player spends on the levels, adverts included; game
  // time stands still while an advert shows.
  state.counters["real_s"] = benchmark::Counter(real, benchmark::Counter::kAvgIterations);
  state.counters["game_s"] = benchmark::Counter(game, benchmark::Counter::kAvgIterations);
  state.counters["real_per_wall"] = play > 0 ? real / play : 0;
  state.counters["real_per_wall_boot"] = boot + play > 0 ? real / (boot + play) : 0;
  state.counters["game_per_wall"] = play > 0 ? game / play : 0;
  state.counters["us_per_frame"] = frames > 0 ? play / frames * 1e6 : 0;
}

void BM_OneLevelByTheBot(benchmark::State& state) {
  PlayLevels(state, 1);
}
BENCHMARK(BM_OneLevelByTheBot)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_LevelFiveByTheBot(benchmark::State& state) {
  PlayLevels(state, 1, 5);
}
BENCHMARK(BM_LevelFiveByTheBot)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_TenLevelsByTheBot(benchmark::State& state) {
  PlayLevels(state, 10);
}
BENCHMARK(BM_TenLevelsByTheBot)->Iterations(3)->Unit(benchmark::kMillisecond);

// Restaurant level 5, whose default sequence plays the mini-games, with the
// food puzzle switched on.
void BM_LevelFiveWithThePuzzle(benchmark::State& state) {
  PlayLevels(state, 1, 5, true);
}
BENCHMARK(BM_LevelFiveWithThePuzzle)->Iterations(3)->Unit(benchmark::kMillisecond);

// One benchmark per level kind: a grill level (burner and seasoning only), a
// VIP visit and a regular level with every mini-game of the default sequence.
void BM_GrillLevel(benchmark::State& state) {
  PlayLevels(state, 1, 2);
}
BENCHMARK(BM_GrillLevel)->Iterations(3)->Unit(benchmark::kMillisecond);

// Stored level 5 from a fresh install is a VIP visit; the second level of the
// run is the regular level 5 with the mini-games.
void BM_VipLevel(benchmark::State& state) {
  PlayLevels(state, 1, 5);
}
BENCHMARK(BM_VipLevel)->Iterations(3)->Unit(benchmark::kMillisecond);

// The two plays of level 5 (the visit, then the regular level), each frame's
// wall time booked on the process it played: game seconds per wall second of
// every mini-game, the grill's phases, and the frames between processes.
const std::map<int, const char*>& ProcessNames() {
  static const std::map<int, const char*> names = {
      {0, "between"},        {1, "washing_up"},       {2, "food_puzzle"},     {3, "cutting_food"},
      {4, "burner"},         {5, "seasoning"},        {6, "cash_register"},   {7, "pouring_water"},
      {8, "table_cleaning"}, {9, "knife_sharpening"}, {10, "food_selection"}, {999, "result"}};
  return names;
}

void BM_ProcessKinds(benchmark::State& state) {
  std::map<int, KindTime> kinds;
  PlayLevels(state, 2, 5, false, &kinds);
  const auto& names = ProcessNames();
  for (auto& [process, k] : kinds) {
    auto name = names.count(process) ? std::string(names.at(process)) : std::to_string(process);
    state.counters[name + "_game_per_wall"] = k.wall > 0 ? k.game / k.wall : 0;
    state.counters[name + "_us_per_frame"] = k.frames > 0 ? k.wall / k.frames * 1e6 : 0;
  }
}
BENCHMARK(BM_ProcessKinds)->Iterations(2)->Unit(benchmark::kMillisecond);

// One benchmark per process of a level (BM_Kind/washing_up, BM_Kind/seasoning,
// ...): the same two plays of level 5, reporting that process alone, so a
// comparison of two builds can name the kind that moved. The grill's phases
// are the burner and seasoning; a grill level as a whole is BM_GrillLevel.
void BM_Kind(benchmark::State& state, int process) {
  std::map<int, KindTime> kinds;
  PlayLevels(state, 2, 5, false, &kinds);
  const KindTime& k = kinds[process];
  state.counters.clear();
  state.counters["game_per_wall"] = k.wall > 0 ? k.game / k.wall : 0;
  state.counters["real_per_wall"] = k.wall > 0 ? k.real / k.wall : 0;
  state.counters["us_per_frame"] = k.frames > 0 ? k.wall / k.frames * 1e6 : 0;
  state.counters["frames"] =
      benchmark::Counter(static_cast<double>(k.frames), benchmark::Counter::kAvgIterations);
}

const bool kKindsRegistered = [] {
  for (const auto& [process, name] : ProcessNames()) {
    if (process == 0 || process == 2 || process == 999) continue;  // not played by level 5
    benchmark::RegisterBenchmark((std::string("BM_Kind/") + name).c_str(), BM_Kind, process)
        ->Iterations(2)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
