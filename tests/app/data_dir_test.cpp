/*
 * Checks how the game's binary treats its data directory when another instance holds it, when that
 * instance is killed, and when it cannot be written. A GameProcess stays alive in the background
 * while RunGame runs others to their end against the same directory. The lock file is polled
 * first, because a second start is only meaningful once the first process has written its pid
 * there. For the read-only case, progress is stored by a normal run before the directory is closed
 * to writing.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "../platform/services/temp_dir.h"
#include "run_game.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // Blank lines are dropped, so the counts below cover only lines that say something.
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

// False as long as the file is missing, empty or does not begin with a number, so it can be polled
// while the game is still starting.
bool HoldsLock(const std::filesystem::path& lockFile, pid_t pid) {
  std::ifstream in(lockFile);
  pid_t holder = 0;
  return in >> holder && holder == pid;
}

TEST(DataDirectory, ASecondInstanceSaysSoAndExits) {
  ServicesTempDir dir;
  std::string data = (dir.path / "data").string();
  // 500 levels keep this instance busy while the others start. If an ASSERT leaves the test early,
  // the destructor kills it.
  GameProcess first({"--headless", "--autoplay", "--levels", "500", "--data-dir", data},
                    dir.path / "first.txt");
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!HoldsLock(dir.path / "data/instance.lock", first.pid) &&
         std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_TRUE(HoldsLock(dir.path / "data/instance.lock", first.pid));

  GameRun second = RunGame({"--headless", "--frames", "10", "--data-dir", data}, dir.path);
  EXPECT_EQ(second.code, 3);
  ASSERT_EQ(Lines(second.output).size(), 1u) << second.output;
  EXPECT_NE(second.output.find("another instance of the game (pid " + std::to_string(first.pid)),
            std::string::npos)
      << second.output;

  // The lock goes with the process, however it ends.
  kill(first.pid, SIGKILL);
  // Waiting makes sure the process is gone before the next start. It also sets pid to -1, so the
  // destructor does not signal a number that may have been given to another process.
  first.Wait();
  GameRun after = RunGame({"--headless", "--frames", "10", "--data-dir", data}, dir.path);
  EXPECT_EQ(after.code, 0) << after.output;
}

// Runs the game on `data` made read-only: through a read-only bind mount in a
// mount namespace of its own for root (who writes through mode bits), else by
// the mode bits. Empty when neither can be arranged.
std::optional<GameRun> RunReadOnly(const std::filesystem::path& data,
                                   const std::vector<std::string>& args,
                                   const std::filesystem::path& dir) {
  if (geteuid() != 0) {
    std::filesystem::permissions(
        data, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    GameRun run = RunGame(args, dir);
    // Write permission is given back so that the directory can be changed and removed again
    // afterwards.
    std::filesystem::permissions(data, std::filesystem::perms::owner_all);
    return run;
  }
  // Two mounts are needed, since a plain bind keeps the options of the source and only the remount
  // makes it read-only. exec puts the game in the shell's place, so its exit code is the one that
  // comes back. The paths stand in single quotes and must not contain any.
  std::string command = "mount --bind '" + data.string() + "' '" + data.string() +
                        "' && mount -o remount,bind,ro '" + data.string() + "' && exec '" +
                        std::string(EMBER_BINARY_PATH) + "'";
  for (const auto& a : args) command += " '" + a + "'";
  if (std::system(("unshare -m true 2>/dev/null")) != 0) return std::nullopt;
  // The output file lies in `dir`, and the shell that opens it is outside the new mount namespace,
  // so the read-only mount does not affect it.
  std::string out = (dir / "readonly.txt").string();
  int status = std::system(
      ("SDL_AUDIODRIVER=dummy unshare -m sh -c \"" + command + "\" > '" + out + "' 2>&1").c_str());
  std::ifstream in(out);
  std::ostringstream text;
  text << in.rdbuf();
  return GameRun{WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

TEST(DataDirectory, ReadOnlySaysOnceWhereProgressCannotBeKeptAndPlays) {
  ServicesTempDir dir;
  std::filesystem::path data = dir.path / "data";
  GameRun first = RunGame({"--headless", "--autoplay", "--levels", "1", "--data-dir", data.string(),
                           "--log-level", "warning"},
                          dir.path);
  ASSERT_EQ(first.code, 0) << first.output;
  auto run = RunReadOnly(data,
                         {"--headless", "--autoplay", "--levels", "2", "--data-dir", data.string(),
                          "--log-level", "warning"},
                         dir.path);
  if (!run) GTEST_SKIP() << "no way to make a read-only directory here";
  EXPECT_EQ(run->code, 0) << run->output;
  std::vector<std::string> notes;
  std::vector<std::string> levels;
  // rfind with position 0 is a test for the start of the line. Lines with a level's JSON go to
  // `levels`, and what is left must be the single note.
  for (const std::string& line : Lines(run->output))
    (line.rfind("{\"level\":", 0) == 0 ? levels : notes).push_back(line);
  ASSERT_EQ(notes.size(), 1u) << run->output;
  EXPECT_NE(notes[0].find("progress cannot be kept in " + data.string()), std::string::npos);
  ASSERT_EQ(levels.size(), 2u) << run->output;
  // The writable run finished level 1, so this one has to begin with level 2.
  EXPECT_EQ(levels[0].rfind("{\"level\":2,", 0), 0u) << "plays on from what is stored";
}

}  // namespace
