// ember-grill: the command line, and the composition of backends and services.
#include <malloc.h>

#include <iostream>
#include <string_view>

#include "app/options.h"
#include "app/run_modes.h"
#include "app/startup.h"
#include "config/remote_config_check.h"
#include "content/game_boot.h"
#include "platform/engine/audio/synth.h"
#include "platform/engine/crash_report.h"
#include "simulate/simulate.h"

int main(int argc, char** argv) {
  // Two malloc arenas, not eight a core: the worker pool and the software
  // rasteriser's threads would each keep an arena of freed blocks (about 10 MB
  // of a windowed run's memory), and none of them allocates in a hot loop.
  mallopt(M_ARENA_MAX, 2);
  // The balance simulator has a command line of its own.
  if (argc >= 2 && std::string_view(argv[1]) == "simulate") return simulate::Main(argc, argv);
  // Before anything can crash: a fault from here on leaves a report.
  engine::crash::Install();

  app::Options options;
  if (auto exit = app::ParseOptions(argc, argv, options)) return *exit;
  if (!options.checkRemoteConfig.empty())
    return CheckRemoteConfigDocument(options.checkRemoteConfig, options.seedProperty, std::cout,
                                     std::cerr);

  app::SetUpLogging(options);
  app::DataDir data;
  if (auto exit = app::OpenDataDir(options, data)) return *exit;
  app::SetUpCrashReports(data);
  if (auto refused = app::CheckRemoteConfigSource(options.remoteConfig); !refused.empty())
    return app::FailWith(refused);
  std::vector<autoplay::ScriptAction> actions;
  if (auto exit = app::LoadScript(options.scriptFile, actions)) return *exit;
  const autoplay::ScriptHeader recorded = autoplay::ReadScriptHeader(actions);
  uint64_t seed = app::ChooseSeed(options, recorded);
  engine::crash::SetRunInfo(EMBER_VERSION, seed);
  autoplay::BotOptions bot;
  bot.profileSeed = seed;
  if (auto exit = app::LoadBotProfile(options.botProfile, bot)) return *exit;

  // Without a window nothing is heard: sounds are silence of their true lengths.
  // (Sprites are drawn when they first show, in every run.)
  engine::synth::SetSoundsHeard(!options.headless);
  engine::World world;
  world.SetDataDir(data.path);
  world.SetDataDirReadOnly(!data.writable);
  world.random().InitState(seed);
  app::ApplyLanguage(options.language);
  content::BootOptions boot;
  boot.debugPanel = options.debugPanel;
  boot.remoteConfigSource = options.remoteConfig;
  // A script or the bot sees adverts as headless does: each closes at the end
  // of its countdown, so a run plays the same in the window.
  boot.headless = options.headless || !options.scriptFile.empty() || options.autoplay;
  autoplay::RecordingHeader start = app::DescribeStart(options, world, seed, boot.headless);
  if (!options.scriptFile.empty()) app::CheckReplayStart(recorded, start);
  // The timer runs `ember-grill --remind` on the default data directory.
  boot.reminderTimer = !boot.headless && options.screenshotFile.empty() && options.dataDir.empty();
  content::BootGame(world, boot);

  app::Drivers drivers;
  app::AttachDrivers(world, options, bot, std::move(actions), std::move(start), drivers);
  int status = options.headless ? app::RunHeadlessMode(world, options, drivers)
                                : app::RunWindowMode(world, options, drivers);
  return app::FinishRun(world, options, drivers, status);
}
