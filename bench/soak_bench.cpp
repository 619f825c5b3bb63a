// A long session: 1,000 levels played by the bot in one process, on the
// desktop services (analytics written to disk), as a player who never quits.
// Reports levels per second and the resident memory at the first and the last
// level, with its growth per level: a long session must stay the size it
// started.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>

#include "autoplay/bot.h"
#include "content/game_boot.h"
#include "content/grill/grill_content.h"
#include "content/start/start_scene_content.h"
#include "platform/engine/engine.h"

namespace fs = std::filesystem;

namespace {

constexpr int kLevels = 1000;

double ResidentMiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
         (1024.0 * 1024.0);
}

void BM_SoakThousandLevels(benchmark::State& state) {
  std::vector<double> rss;  // after each finished level
  double seconds = 0;
  int played = 0;
  for (auto _ : state) {
    engine::Debug::SetConsoleEnabled(false);
    std::random_device rd;
    const fs::path dir = fs::temp_directory_path() / ("ember-grill-soak-" + std::to_string(rd()));
    fs::create_directories(dir);
    {
      engine::World world;
      world.SetDataDir(dir.string());
      world.random().InitState(11);
      autoplay::BotOptions options;
      options.levels = kLevels;
      autoplay::AutoplayBot bot(world, options);
      bot.onLevelFinished = [&](const autoplay::LevelReport&) { rss.push_back(ResidentMiB()); };
      ember::content::RegisterFrontContent();
      ember::content::RegisterGrillContent();
      content::BootGame(world, content::BootOptions{});
      world.SetInputDriver(&bot);
      auto t0 = std::chrono::steady_clock::now();
      world.RunUntil([&] { return bot.done(); }, 99 * 180 * kLevels);
      seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      played += static_cast<int>(bot.reports().size());
      world.SetInputDriver(nullptr);
    }
    engine::Debug::SetConsoleEnabled(true);
    fs::remove_all(dir);
  }
  state.counters["levels"] = played;
  state.counters["levels_per_s"] = seconds > 0 ? played / seconds : 0;
  if (rss.size() >= 2) {
    // Growth is measured from the hundredth level on: by then every mini-game
    // has been played once and the caches it fills stay.
    size_t from = std::min<size_t>(99, rss.size() - 2);
    state.counters["rss_level1_MiB"] = rss.front();
    state.counters["rss_start_MiB"] = rss[from];
    state.counters["rss_end_MiB"] = rss.back();
    state.counters["rss_KiB_per_level"] =
        (rss.back() - rss[from]) * 1024.0 / static_cast<double>(rss.size() - 1 - from);
  }
}
BENCHMARK(BM_SoakThousandLevels)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
