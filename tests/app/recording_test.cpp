// A recording as a killed game leaves it: whole, and replaying the same game
// up to its last second.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "run_game.h"
#include "shell_run.h"

namespace {

TEST(Recording, AKilledGameLeavesARecordingThatReplaysTheSameLevels) {
  TempDir dir;
  const std::filesystem::path recording = dir.path / "killed.rec";
  std::string played;
  {
    GameProcess game({"--headless", "--autoplay", "--levels", "200", "--seed", "2", "--data-dir",
                      (dir.path / "data").string(), "--record", recording.string()},
                     dir.path / "game.txt");
    // Long enough for a few of the writes made every second.
    std::this_thread::sleep_for(std::chrono::milliseconds(3500));
    kill(game.pid, SIGKILL);
    game.Wait();
    played = game.Output();
  }
  std::string text = ReadAll(recording);
  ASSERT_GE(text.size(), 5u);
  EXPECT_NE(text.find("\nseed 2\n"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 5), "quit\n");  // whole, to its end

  std::string replayData = (dir.path / "replay").string();
  Ran replay = RunGame(dir, "--headless --script " + recording.string() + " --data-dir " +
                                replayData + " --dump-state " + replayData + ".json");
  ASSERT_EQ(replay.rc, 0) << replay.err;
  // The levels finished by the last write, as the killed game played them.
  auto levelLines = [](const std::string& output) {
    std::vector<std::string> levels;
    for (const std::string& line : Lines(output))
      if (line.rfind("{\"level\"", 0) == 0) levels.push_back(line);
    return levels;
  };
  std::vector<std::string> replayed = levelLines(replay.out), original = levelLines(played);
  ASSERT_GE(replayed.size(), 1u) << played;
  ASSERT_LE(replayed.size(), original.size());
  for (size_t i = 0; i < replayed.size(); ++i) EXPECT_EQ(replayed[i], original[i]);
}

}  // namespace
