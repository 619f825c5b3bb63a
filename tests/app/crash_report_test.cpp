// A crash as a player meets it: the report it leaves, its one line on stderr,
// the next start's word about it, and the report replayed to the same frame.
#include "platform/engine/crash_report.h"

#include <gtest/gtest.h>

#include <regex>
#include <stdexcept>
#include <thread>

#include "shell_run.h"

namespace {

std::vector<std::filesystem::path> Reports(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().filename().string().rfind("crash-", 0) == 0) found.push_back(entry.path());
  std::sort(found.begin(), found.end());
  return found;
}

TEST(CrashReport, AFaultLeavesAReportThatNamesItAndReplaysToItsFrame) {
  TempDir dir;
  std::string data = (dir.path / "data").string();
  Ran crashed =
      RunGame(dir, "--headless --autoplay --seed 5 --crash-at-frame 400 --data-dir " + data);
  EXPECT_NE(crashed.rc, 0);
  auto reports = Reports(data);
  ASSERT_EQ(reports.size(), 1u) << crashed.err;
  const std::string report = reports[0].string();
  EXPECT_TRUE(
      std::regex_match(reports[0].filename().string(), std::regex(R"(crash-\d{8}-\d{6}\.txt)")));
  // One line of the game's (the shell adds its own about the signal).
  EXPECT_EQ(Lines(crashed.err).front(), "ember-grill: the game crashed; the report is " + report);
  std::string text = ReadAll(report);
  for (const char* part : {"# version 0.1.0", "# seed 5", "# scene GameScene", "# frame 400",
                           "# crashed with SIGSEGV", "engine::crash::CrashOnPurpose() at ",
                           "crash_report.cpp:", "CrashAtFrame::Tick(engine::World&) at ",
                           "#   Random seed 5", "\nseed 5\n"})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;

  // The report is a script: it plays the same game up to the frame that crashed.
  std::string replayData = (dir.path / "replay").string();
  Ran replay = RunGame(dir, "--headless --script " + report + " --data-dir " + replayData +
                                " --dump-state " + replayData + ".json");
  ASSERT_EQ(replay.rc, 0) << replay.err;
  EXPECT_EQ(replay.err, "");
  nlohmann::json state = Dump(replayData + ".json");
  EXPECT_EQ(state["frame"], 400);
  EXPECT_EQ(state["scene"], "GameScene");

  // The next start says it once; older reports beyond the five newest go.
  for (int i = 1; i <= 6; ++i)
    dir.Write("data/crash-20200101-00000" + std::to_string(i) + ".txt", "#\n");
  Ran next = RunGame(dir, "--headless --frames 1 --data-dir " + data);
  EXPECT_NE(next.err.find("ember-grill: the last run crashed; its report is " + report),
            std::string::npos)
      << next.err;
  EXPECT_NE(ReadAll(dir.path / "data/ember-grill.log").find("the last run crashed"),
            std::string::npos);
  reports = Reports(data);
  ASSERT_EQ(reports.size(), 5u);
  EXPECT_EQ(reports.front().filename(), "crash-20200101-000003.txt");
  EXPECT_EQ(reports.back().string(), report);
  EXPECT_EQ(RunGame(dir, "--headless --frames 1 --data-dir " + data).err.find("crashed"),
            std::string::npos);

  // Played from another start, the replay says so in one line and plays on.
  Ran elsewhere = RunGame(dir, "--headless --seed 6 --script " + report + " --data-dir " + data);
  EXPECT_EQ(elsewhere.rc, 0);
  std::vector<std::string> said = Lines(elsewhere.err);
  ASSERT_EQ(said.size(), 1u) << elsewhere.err;
  EXPECT_NE(said[0].find("this replay starts from elsewhere than its recording (seed 5 there and "
                         "6 here, store fresh there and "),
            std::string::npos)
      << said[0];
}

void ThrowFromAKitchenThread() {
  throw std::runtime_error("the fryer caught fire");
}

TEST(CrashReport, AnUncaughtExceptionIsReportedWithItsMessage) {
  // The child is forked, so it writes into this test's folder.
  GTEST_FLAG_SET(death_test_style, "fast");
  TempDir dir;
  EXPECT_DEATH(
      {
        engine::crash::Install();
        engine::crash::SetReportDir(dir.path);
        engine::crash::SetRunInfo("9.9", 7);
        std::thread(ThrowFromAKitchenThread).join();
      },
      "the game crashed; the report is");
  auto reports = Reports(dir.path);
  ASSERT_EQ(reports.size(), 1u);
  std::string text = ReadAll(reports[0]);
  EXPECT_NE(text.find("# crashed with an uncaught exception, std::runtime_error: the fryer caught "
                      "fire"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("ThrowFromAKitchenThread"), std::string::npos) << text;
  EXPECT_NE(text.find("\nquit\n"), std::string::npos);
}

}  // namespace
