// The window's frame on SDL's offscreen driver: the bot plays the first level
// from a fresh install in a window, as `ember-grill --autoplay` does, and the
// run's CPU time is split between the game thread (world steps, draw lists
// included) and the render thread (GL submission and the swap). Arg 1 draws
// every frame (the game thread waits when drawing falls behind, as it does
// where a person watches at the frame rate); arg 0 lets the render thread
// skip to the newest frame, as unpaced runs do.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "autoplay/bot.h"
#include "content/game_boot.h"
#include "platform/backend/sdl_gl/sdl_app.h"
#include "platform/engine/engine.h"

namespace fs = std::filesystem;

namespace {

void BM_WindowLevelByTheBot(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  double game = 0, render = 0, frames = 0, drawn = 0;
  for (auto _ : state) {
    engine::Debug::SetConsoleEnabled(false);
    std::random_device rd;
    const fs::path dir =
        fs::temp_directory_path() / ("ember-grill-window-bench-" + std::to_string(rd()));
    fs::create_directories(dir);
    {
      engine::World world;
      world.SetDataDir(dir.string());
      world.random().InitState(1);
      autoplay::BotOptions options;
      options.levels = 1;
      autoplay::AutoplayBot bot(world, options);
      content::BootOptions boot;
      boot.headless = true;  // adverts close themselves, as for the bot in a window
      content::BootGame(world, boot);
      world.SetInputDriver(&bot);
      engine::WindowOptions window;
      window.rememberSize = false;
      window.width = 540;
      window.height = 960;
      window.drawEveryFrame = state.range(0) != 0;
      engine::WindowRunStats stats;
      if (engine::RunWindowed(
              world, window, [&](engine::World&) { return !bot.done() && !bot.stall(); }, &stats) !=
          0)
        state.SkipWithError("no window");
      game += stats.gameCpuSeconds;
      render += stats.renderCpuSeconds;
      frames += stats.frames;
      drawn += stats.framesDrawn;
      world.SetInputDriver(nullptr);
    }
    engine::Debug::SetConsoleEnabled(true);
    fs::remove_all(dir);
  }
  state.counters["game_ms_per_frame"] = frames > 0 ? game / frames * 1e3 : 0;
  state.counters["render_ms_per_drawn_frame"] = drawn > 0 ? render / drawn * 1e3 : 0;
  state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
  state.counters["drawn"] = benchmark::Counter(drawn, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WindowLevelByTheBot)
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
