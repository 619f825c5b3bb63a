// ember-grill: the command line, and the composition of backends and services.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "platform/engine/engine.h"

namespace {

std::filesystem::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "ember-grill";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local/share/ember-grill";
  return std::filesystem::current_path() / "ember-grill-data";
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Ember Grill: grill, season and serve."};
  bool showVersion = false;
  bool headless = false;
  int frames = 0;
  std::string dataDir;
  uint64_t seed = 0;
  bool seedGiven = false;
  std::string logLevel = "info";
  app.add_flag("--version", showVersion, "print the version and exit");
  app.add_flag("--headless", headless, "run without a window, at a fixed frame step");
  app.add_option("--frames", frames, "exit after this many frames")->check(CLI::NonNegativeNumber);
  app.add_option("--data-dir", dataDir, "where progress, settings and logs are kept");
  app.add_option_function<uint64_t>(
      "--seed", [&](uint64_t s) { seed = s; seedGiven = true; }, "seed of the random generator");
  app.add_option("--log-level", logLevel, "debug, info, warning, error or off")
      ->check(CLI::IsMember({"debug", "info", "warning", "warn", "error", "off"}));
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::cerr << "ember-grill: " << e.what() << " (see --help)\n";
    return 2;
  }
  if (showVersion) {
    std::cout << "ember-grill " << EMBER_VERSION << "\n";
    return 0;
  }

  engine::LogLevel level = engine::LogLevel::Info;
  engine::Debug::ParseLevel(logLevel, level);
  engine::Debug::SetLevel(level);
  std::filesystem::path data = dataDir.empty() ? DefaultDataDir() : std::filesystem::path(dataDir);
  std::error_code ec;
  std::filesystem::create_directories(data, ec);
  if (ec) {
    std::cerr << "ember-grill: cannot create data directory " << data << ": " << ec.message()
              << "\n";
    return 2;
  }
  engine::Debug::OpenLogFile((data / "ember-grill.log").string());

  engine::World world;
  world.SetDataDir(data);
  if (seedGiven) world.random().InitState(seed);
  (void)headless;
  int limit = frames > 0 ? frames : 600;
  world.RunFrames(limit);
  engine::Debug::Log(engine::Str("ran ", world.time().frameCount, " frames"));
  return 0;
}
