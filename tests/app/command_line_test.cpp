// The game as a player or a tool starts it: the binary with its arguments,
// checked by its exit code, its terminal lines and its --dump-state.
#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/wait.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <thread>

#include "../platform/services/raw_server.h"
#include "../platform/services/temp_dir.h"
#include "shell_run.h"

namespace {

TEST(CommandLine, BadArgumentsGetOneShortLineAndExitTwo) {
  ServicesTempDir dir;
  const auto huge = dir.Write("huge.txt", std::string((1 << 20) + 1, '#'));
  // A script a byte past its bound, without the bytes: a sparse file.
  const auto endless = dir.Write("endless.script", "");
  std::filesystem::resize_file(endless, (64 << 20) + 1);
  const auto badScript =
      dir.Write("bad.script", "wait 1s\n# the next line\ntapp ButtonClaim  # typo\n");
  struct Case {
    std::string args, line;
  };
  std::vector<Case> cases = {
      {"--frames abc", "--frames: expected a whole number of at least 0, got 'abc'"},
      {"--frames -1", "--frames: expected a whole number of at least 0, got '-1'"},
      {"--frames 1.5", "--frames: expected a whole number of at least 0, got '1.5'"},
      {"--frames 99999999999",
       "--frames: expected a whole number from 0 to 2147483647, got "
       "'99999999999'"},
      {"--autoplay --levels 0", "--levels: expected a whole number of at least 1, got '0'"},
      {"--seed -5", "--seed: expected a whole number of at least 0, got '-5'"},
      {"--seed 18446744073709551616",
       "--seed: expected a whole number from 0 to 18446744073709551615, got "
       "'18446744073709551616'"},
      {"--size 80x80",
       "--size: expected WxH with each side from 100 to 16384, e.g. 540x960, got '80x80'"},
      {"--size 540",
       "--size: expected WxH with each side from 100 to 16384, e.g. 540x960, got "
       "'540'"},
      {"--headless --dump-state " + (dir.path / "no/such/dir/state.json").string(),
       "--dump-state: cannot write " + (dir.path / "no/such/dir/state.json").string()},
      {"--headless --remote-config " + (dir.path / "missing.json").string(),
       "cannot read remote config " + (dir.path / "missing.json").string()},
      // Files a user hands the game have the remote fetch's bound.
      {"--check-remote-config " + huge.string(),
       "remote config " + huge.string() + " is over 1 MB, the most a fetch takes"},
      {"--headless --script " + endless.string(), "script " + endless.string() + " is over 64 MB"},
      {"--headless --script " + badScript.string(),
       badScript.string() +
           ": line 3: cannot read \"tapp\" with these arguments: tapp ButtonClaim  # typo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    Ran r = RunGame(dir, "--data-dir " + (dir.path / "data").string() + " " + c.args);
    EXPECT_EQ(r.rc, 2);
    EXPECT_EQ(r.err, "ember-grill: " + c.line + "\n");
  }
}

TEST(CommandLine, WithoutADisplayOneLineSaysHowToPlay) {
  ServicesTempDir dir;
  // Neither --headless nor a display is given, since RunGame removes both display variables, so
  // the game has no way to open its window.
  Ran r = RunGame(dir, "--data-dir " + (dir.path / "data").string());
  EXPECT_NE(r.rc, 0);
  ASSERT_EQ(Lines(r.err).size(), 1u) << r.err;
  EXPECT_NE(r.err.find("no display"), std::string::npos);
  EXPECT_NE(r.err.find("--headless"), std::string::npos);
  EXPECT_NE(r.err.find("--screenshot"), std::string::npos);
}

TEST(CommandLine, ADefaultStartIsQuietAndTheLogNamesTheSeedThatReplaysIt) {
  ServicesTempDir dir;
  // Each run gets its own data directory with the dump beside it: "a" uses a/ and a.json. The
  // checks inside are EXPECT because ASSERT returns without a value, which does not compile in a
  // lambda that answers a pair.
  auto run = [&](const std::string& name, const std::string& more) {
    std::string data = (dir.path / name).string();
    Ran r = RunGame(dir, "--headless --frames 300 --data-dir " + data + " --dump-state " + data +
                             ".json " + more);
    EXPECT_EQ(r.rc, 0) << r.err;
    EXPECT_EQ(r.err, "");  // no info lines, no "Fetch encountered an error."
    std::smatch m;
    std::string log = ReadAll(dir.path / name / "ember-grill.log");
    EXPECT_EQ(log.find("Fetch encountered an error."), std::string::npos);
    std::regex seed("Random seed ([0-9]+) ");
    EXPECT_TRUE(std::regex_search(log, m, seed)) << log;
    // The match points into `log`, so the seed is copied out before the lambda returns. Without a
    // match the seed is empty.
    return std::make_pair(m.size() > 1 ? m[1].str() : "", Dump(dir.path / (name + ".json")));
  };
  auto [seedA, dumpA] = run("a", "");
  auto [seedB, dumpB] = run("b", "");
  EXPECT_NE(seedA, seedB);  // each start draws its own
  // The replay starts in a fresh directory too, so the seed from the log is all it shares with the
  // first run. The whole dumps must then agree, stored prefs included.
  auto [seedReplay, dumpReplay] = run("replay", "--seed " + seedA);
  EXPECT_EQ(seedReplay, seedA);
  EXPECT_EQ(dumpReplay, dumpA);
  // A missing key falls back to 0 and fails here, so the comparison above cannot pass merely
  // because both dumps lack it.
  EXPECT_GT(dumpA["prefs"].value("user_property_seed", 0), 0);
}

TEST(CommandLine, HeadlessRunsWithARemoteDocumentEndAlike) {
  ServicesTempDir dir;
  auto doc = dir.Write("remote.json", R"({"AdInterval": 20000})");
  nlohmann::json first;
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    std::string data = (dir.path / "run").string() + std::to_string(i);
    // Seed, frame count and document are the same each time and only the data directory changes,
    // so no run starts from what an earlier one stored. The first dump is the reference for the
    // other three.
    Ran r = RunGame(dir, "--headless --frames 400 --seed 3 --remote-config " + doc.string() +
                             " --data-dir " + data + " --dump-state " + data + ".json");
    ASSERT_EQ(r.rc, 0) << r.err;
    nlohmann::json dump = Dump(data + ".json");
    EXPECT_EQ(dump["scene"], "StartScene");
    EXPECT_EQ(dump["tuning"]["AdInterval"], 20000);
    if (i == 0)
      first = dump;
    else
      EXPECT_EQ(dump, first);
  }
}

TEST(CommandLine, ASlowOrSilentServerDoesNotEatTheFrames) {
  httplib::Server slow;
  slow.Get("/rc", [](const httplib::Request&, httplib::Response& res) {
    std::this_thread::sleep_for(std::chrono::seconds(2));
    res.set_content(R"({"AdInterval": 20000})", "application/json");
  });
  // The system picks a free port, and binding before the thread starts makes the number known
  // here. The loop below then waits until the server is running before a game is sent to it.
  int port = slow.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { slow.listen_after_bind(); });
  while (!slow.is_running()) std::this_thread::yield();
  // The handler only pauses and sends nothing back, so the game meets a connection without an
  // answer.
  RawServer silent([](int, const std::atomic<bool>& stop) { RawServer::Pause(stop, 20'000); });

  ServicesTempDir dir;
  struct Case {
    std::string url;
    int adInterval;  // the remote value, or the default after the deadline
  };
  // The expected interval tells the cases apart: 20000 can only come from the slow server's
  // document, 15000 is the default when none arrives. It is also part of the directory name, so
  // the cases do not share stored data: run200000 and run200001, then run150000 and run150001.
  for (const Case& c : {Case{"http://127.0.0.1:" + std::to_string(port) + "/rc", 20000},
                        Case{silent.url(), 15000}}) {
    SCOPED_TRACE(c.url);
    nlohmann::json first;
    for (int i = 0; i < 2; ++i) {
      std::string data =
          (dir.path / "run").string() + std::to_string(c.adInterval) + std::to_string(i);
      Ran r = RunGame(dir, "--headless --frames 400 --seed 3 --remote-config " + c.url +
                               " --data-dir " + data + " --dump-state " + data + ".json");
      ASSERT_EQ(r.rc, 0) << r.err;
      nlohmann::json dump = Dump(data + ".json");
      EXPECT_EQ(dump["scene"], "StartScene");  // the frames were not used up waiting
      EXPECT_EQ(dump["tuning"]["AdInterval"], c.adInterval);
      if (i == 0)
        first = dump;
      else
        EXPECT_EQ(dump, first);
    }
  }
  // Stopping makes listen_after_bind return, so the join can finish. Destroying a thread that is
  // still joinable would end the test process.
  slow.stop();
  thread.join();
}

// The window plays a script, and the bot, exactly as headless does: the same
// frame count, the same state and the same level lines (offscreen, no X
// server). The script holds the finger still for long stretches, which the
// window's own pointer once overwrote; the bot's level passes an advert, which
// closed by itself only headless. What the window recorded replays headless
// to the same state again.
TEST(CommandLine, AScriptAndTheBotPlayTheSameInTheWindow) {
  ServicesTempDir dir;
  auto script = dir.Write("hold.txt",
                          "wait scene StartScene\ntap ButtonTapToStart\nwait scene GameScene\n"
                          "wait 1s\npress 270 400\nmove 300 450 60f\nhold 3s\n"
                          "move 240 380 120f\nhold 200f\nrelease\nwait 2s\nquit\n");
  struct Case {
    std::string name, args, scene;
    size_t levelLines;
  };
  for (const Case& c : {Case{"script", "--script " + script.string(), "GameScene", 0},
                        Case{"bot", "--autoplay --levels 1", "StartScene", 1}}) {
    SCOPED_TRACE(c.name);
    std::string h = (dir.path / c.name).string() + "-headless";
    std::string w = (dir.path / c.name).string() + "-window";
    Ran headless = RunGame(
        dir, "--headless --seed 4 " + c.args + " --data-dir " + h + " --dump-state " + h + ".json");
    Ran windowed = RunGame(dir,
                           "--seed 4 " + c.args + " --data-dir " + w + " --dump-state " + w +
                               ".json" + " --record " + w + ".rec",
                           "SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=3");
    std::string r = (dir.path / c.name).string() + "-replay";
    Ran replay = RunGame(
        dir, "--headless --script " + w + ".rec --data-dir " + r + " --dump-state " + r + ".json");
    ASSERT_EQ(headless.rc, 0) << headless.err;
    ASSERT_EQ(windowed.rc, 0) << windowed.err;
    nlohmann::json a = Dump(h + ".json"), b = Dump(w + ".json");
    EXPECT_EQ(a["scene"], c.scene);
    EXPECT_EQ(a, b);  // frame, game time, store and tuning values
    ASSERT_EQ(replay.rc, 0) << replay.err;
    EXPECT_EQ(replay.err, "");  // it starts where the recording did
    EXPECT_EQ(Dump(r + ".json"), b);
    EXPECT_EQ(replay.out, windowed.out);
    EXPECT_EQ(Lines(headless.out).size(), c.levelLines) << headless.out;
    EXPECT_EQ(headless.out, windowed.out);  // the level lines
  }
}

}  // namespace
