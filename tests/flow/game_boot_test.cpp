// Boots the whole game headless against a local HTTP server that serves the
// remote configuration, and plays a level through with the input script.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

#include "autoplay/input_script.h"
#include "config/data_config.h"
#include "content/game_boot.h"
#include "content/scenes/scene_registry.h"
#include "content/state_dump.h"
#include "flow/data.h"
#include "flow/process_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/prefs/prefs.h"
#include "services/third_party_sdk.h"
#include "stand_ins.h"
#include "tests/temp_dir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct BootDir : TempDir {
  BootDir() : TempDir("ember-boot") {}
};

// Serves one document on 127.0.0.1 at an ephemeral port while it lives.
struct ConfigServer {
  httplib::Server server;
  std::thread thread;
  int port = 0;
  std::string document;
  // Read at each request, so a test can turn the server from answering to refusing between two
  // starts and keep the same address.
  int status = 200;
  int requests = 0;
  explicit ConfigServer(std::string doc) : document(std::move(doc)) {
    server.Get("/config.json", [this](const httplib::Request&, httplib::Response& res) {
      ++requests;
      res.status = status;
      res.set_content(document, "application/json");
    });
    // Binding happens before the thread starts, so the port is known and url() is usable once the
    // constructor returns. The system picks a free port, which keeps tests running side by side
    // from clashing.
    port = server.bind_to_any_port("127.0.0.1");
    // listen_after_bind blocks until the server stops, hence the thread. The wait below it keeps
    // the first request, and the destructor's stop(), from coming before the server runs.
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
  }
  ~ConfigServer() {
    // Stopping comes first: it makes listen_after_bind return, and without that the join would
    // wait forever.
    server.stop();
    thread.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port) + "/config.json"; }
};

// Steps frames (letting the worker thread answer) until the predicate holds.
bool StepUntil(World& world, const std::function<bool()>& done, int maxFrames = 5000) {
  // The predicate is tested before each frame, so a condition that already holds costs no step,
  // and once more after the last frame.
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    world.StepFixed();
    // Frames step faster than real time, so without pauses they could run out before the server
    // answers. Half a millisecond every fourth frame gives 1250 pauses in 5000 frames, about 0.6
    // seconds at least.
    if (i % 4 == 0) usleep(500);
  }
  return done();
}

// Boots the whole game on that data directory, fetching from `url`.
void BootFrom(World& world, const fs::path& dataDir, const std::string& url) {
  // The directory is set before the boot, so that the boot already finds what an earlier start
  // left there.
  world.SetDataDir(dataDir);
  content::BootOptions options;
  options.remoteConfigSource = url;
  content::BootGame(world, options);
}

// Silences the console but keeps the lines, which the tests search to learn how the fetch went.
struct QuietLog {
  LogCapture capture;
  QuietLog() { Debug::SetConsoleEnabled(false); }
  ~QuietLog() { Debug::SetConsoleEnabled(true); }
};

TEST(GameBoot, FetchedValuesAreActiveNowAndAtTheNextStart) {
  BootDir dir;
  QuietLog log;
  // The values are served as strings, even numbers and switches, and the getters must return them
  // converted: "20000" becomes 20000 and "true" becomes true.
  ConfigServer server(R"({"parameters": {
      "AdInterval": {"defaultValue": {"value": "20000"}},
      "Buner_Disable_BurnedState": {"defaultValue": {"value": "true"}},
      "Burner_ProcessSpeed_BurnerProcess": {"defaultValue": {"value": "1.25"}}}})");
  {
    // Lives in an inner block so that it is destroyed before the second World opens the same
    // directory.
    World world;
    BootFrom(world, dir.path, server.url());
    ASSERT_TRUE(
        StepUntil(world, [&] { return log.capture.Contains("Remote data loaded and ready"); }));
    EXPECT_EQ(world.activeSceneName(), "StartScene");
    EXPECT_EQ(server.requests, 1);
    EXPECT_EQ(DataConfig::Get_AdInterval(), 20000);
    EXPECT_TRUE(DataConfig::Get_Disable_BurnedState());
    EXPECT_FLOAT_EQ(DataConfig::Get_ProcessSpeed_BurnerProcess(), 1.25f);
    EXPECT_EQ(DataConfig::Get_Burner_VipCustomerInterval(), 5);  // not served: in-app default
  }
  // The next start, with the server refusing: the activated values are still active.
  server.status = 500;
  // Emptied so that the failure line looked for below can only come from the second start.
  log.capture.Clear();
  World world;
  BootFrom(world, dir.path, server.url());
  ASSERT_TRUE(StepUntil(world, [&] { return world.activeSceneName() == "StartScene"; }));
  EXPECT_TRUE(log.capture.Contains("Fetch failed for unknown reason"));
  // The handler counts a request before it sets the status, so 2 proves that the second start did
  // ask and was refused.
  EXPECT_EQ(server.requests, 2);
  EXPECT_EQ(DataConfig::Get_AdInterval(), 20000);
  EXPECT_TRUE(DataConfig::Get_Disable_BurnedState());
  nlohmann::json dump = content::DumpState(world);
  EXPECT_EQ(dump["tuning"]["AdInterval"], 20000);
  EXPECT_EQ(dump["scene"], "StartScene");
  EXPECT_TRUE(dump["prefs"].contains("user_property_seed"));
}

// A publisher's A/B test: a grouped parameter with a value for the players
// whose analytics seed is at most 6. Each player gets their cohort's value at
// the first start (the seed is drawn while the fetch runs) and keeps it at the
// next start with the server down; the state dump names the cohort.
TEST(GameBoot, ConditionOnTheSeedPropertySplitsPlayersAndHoldsOffline) {
  ConfigServer server(R"({"version": {"versionNumber": "7"},
      "conditions": [{"name": "early_seeds", "expression": "app.userProperty['seed'] <= 6"}],
      "parameterGroups": {"Ads": {"parameters": {"AdInterval": {
          "defaultValue": {"value": "20000"},
          "conditionalValues": {"early_seeds": {"value": "40000"}}}}}}})");
  std::set<bool> cohorts;
  // Each pass is a new install with its own random seed, and the loop ends as soon as both cohorts
  // have been seen. The run seeds are fixed, so a failure can be repeated.
  for (uint64_t runSeed = 1; runSeed <= 40 && cohorts.size() < 2; ++runSeed) {
    SCOPED_TRACE(runSeed);
    BootDir dir;
    QuietLog log;
    // The pass before left the server refusing.
    server.status = 200;
    int seed = 0;
    bool early = false;
    {
      World world;
      world.random().InitState(runSeed);
      BootFrom(world, dir.path, server.url());
      ASSERT_TRUE(
          StepUntil(world, [&] { return log.capture.Contains("Remote data loaded and ready"); }));
      seed = PlayerPrefs::GetInt("user_property_seed", 0);
      // A missing seed reads as 0, so at least 1 shows that one was drawn and stored.
      ASSERT_GE(seed, 1);
      early = seed <= 6;
      // The condition includes its limit: seed 6 gets 40000, seed 7 gets 20000.
      EXPECT_EQ(DataConfig::Get_AdInterval(), early ? 40000 : 20000) << "seed " << seed;
      EXPECT_TRUE(log.capture.Contains(std::string("Remote config version 7; conditions true for "
                                                   "this player: ") +
                                       (early ? "early_seeds" : "none")));
    }
    server.status = 500;
    World world;
    BootFrom(world, dir.path, server.url());
    ASSERT_TRUE(StepUntil(world, [&] { return world.activeSceneName() == "StartScene"; }));
    // The seed must survive the restart, since a new one could move the player to the other
    // cohort.
    EXPECT_EQ(PlayerPrefs::GetInt("user_property_seed", 0), seed);
    EXPECT_EQ(DataConfig::Get_AdInterval(), early ? 40000 : 20000) << "seed " << seed;
    nlohmann::json remote = content::DumpState(world)["remote_config"];
    EXPECT_EQ(remote["version"], "7");
    // value_conditions maps a parameter to the condition that chose its value, so a player on the
    // default value has no entry.
    if (early) {
      EXPECT_EQ(remote["true_conditions"], nlohmann::json::array({"early_seeds"}));
      EXPECT_EQ(remote["value_conditions"], nlohmann::json({{"AdInterval", "early_seeds"}}));
    } else {
      EXPECT_TRUE(remote["true_conditions"].empty()) << remote;
      EXPECT_TRUE(remote["value_conditions"].empty()) << remote;
    }
    cohorts.insert(early);
  }
  EXPECT_EQ(cohorts.size(), 2u) << "both cohorts should turn up among 40 installs";
}

TEST(GameBoot, ScriptPlaysALevelEndToEndAndAnalyticsAreWritten) {
  BootDir dir;
  QuietLog log;
  World world;
  world.SetDataDir(dir.path);
  content::BootGame(world, {});
  // The stand-in screen and processes, whatever other content is registered.
  content::ClearSceneContent();
  // Comes after the clear, which would otherwise remove it too.
  content::RegisterStartSceneContent("StandInStartScreen", content::AddStandInStartScreen);
  world.StepFixed();
  ASSERT_TRUE(ProcessManager::instance);
  ProcessManager& pm = *ProcessManager::instance;
  // Walks the addresses of the template fields, so one assignment replaces each listed process.
  // This has to follow the first step, after which ProcessManager::instance is checked.
  for (const Template** field :
       {&pm.WashingUpTemplate, &pm.FoodPuzzleTemplate, &pm.CuttingFoodTemplate,
        &pm.CashRegisterTemplate, &pm.PouringWaterTemplate, &pm.TableCleaningTemplate,
        &pm.KnifesharpeningTemplate, &pm.FoodSelectionTemplate})
    *field = &content::StandInProcessTemplate();
  pm.BurnerAndSeasoningTemplate = &content::StandInStageTemplate();
  autoplay::ScriptError error;
  // Waiting for GameScene and then for StartScene again proves that the level was entered and
  // left; quit then ends the stepping loop below.
  auto actions = autoplay::ParseInputScript(
      "wait scene StartScene\n"
      "wait 0.5s   # the start screen settles\n"
      "tap 270 480\n"
      "wait scene GameScene\n"
      "wait scene StartScene\n"
      "quit\n",
      error);
  ASSERT_TRUE(actions) << error.Describe();
  autoplay::InputScriptRunner runner(world, std::move(*actions));
  world.SetInputDriver(&runner);
  // A whole level takes longer than a boot, so the frame limit is raised from 5000 to 20000.
  ASSERT_TRUE(StepUntil(
      world, [&] { return world.quitRequested(); }, 20000));
  EXPECT_FALSE(runner.failed()) << (runner.error() ? runner.error()->Describe() : "");
  EXPECT_EQ(Data::CurrentLevel(), 2);
  // The runner was declared after the world and is destroyed before it, so the world must let go
  // of it.
  world.SetInputDriver(nullptr);

  std::ifstream in(dir.path / "analytics.jsonl");
  std::string line;
  // Only the first record is read, so the seed property has to be written ahead of any other
  // event.
  ASSERT_TRUE(std::getline(in, line));
  nlohmann::json first = nlohmann::json::parse(line);
  EXPECT_EQ(first["user_property"], "seed");
  EXPECT_EQ(first["client_id"].get<std::string>().size(), 32u);
  EXPECT_EQ(first["value"], std::to_string(PlayerPrefs::GetInt("user_property_seed", 0)));
}

}  // namespace
