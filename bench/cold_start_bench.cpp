// Cold start: the game's binary started afresh (its registries fill once per
// process, so only a new process measures them), from a fresh data directory,
// in a window on SDL's offscreen driver, until the first frame of the start
// screen; a script quits there. Wall time of the whole process, exit included.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

extern char** environ;

namespace {

// Runs the game once; false when it could not be started or failed.
bool RunOnce(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_ColdStartToStartScreen(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::random_device rd;
  const fs::path dir =
      fs::temp_directory_path() / ("ember-grill-cold-start-" + std::to_string(rd()));
  fs::create_directories(dir);
  const fs::path script = dir / "start.txt";
  std::ofstream(script) << "wait scene StartScene\nquit\n";
  int run = 0;
  for (auto _ : state) {
    const fs::path data = dir / ("data-" + std::to_string(run++));
    if (!RunOnce({EMBER_GAME_BINARY, "--script", script.string(), "--data-dir", data.string(),
                  "--log-level", "warning"})) {
      state.SkipWithError("the game did not start and quit cleanly");
      break;
    }
    state.PauseTiming();
    fs::remove_all(data);
    state.ResumeTiming();
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_ColdStartToStartScreen)->Iterations(15)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
