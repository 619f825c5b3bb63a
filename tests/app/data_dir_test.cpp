/*
 * Starts the game's binary as a separate process on data directories in awkward states: held by
 * another instance, read-only, and on a full disk. The tests judge it by its exit code, its
 * printed lines and the files it leaves. Two helpers arrange the mounts or mode bits and return an
 * empty optional when the machine does not allow it, which the tests turn into a skip. Runs within
 * a test build on each other, since a later run starts from the progress an earlier one stored.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "../platform/services/temp_dir.h"
#include "run_game.h"

namespace {

// Blank lines are dropped, so a size check counts only lines with text: "a\n\nb\n" gives 2.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

// A missing or empty file fails the extraction and gives false, so this can be polled before the
// game has created the lock.
bool HoldsLock(const std::filesystem::path& lockFile, pid_t pid) {
  std::ifstream in(lockFile);
  pid_t holder = 0;
  return in >> holder && holder == pid;
}

TEST(DataDirectory, ASecondInstanceSaysSoAndExits) {
  ServicesTempDir dir;
  std::string data = (dir.path / "data").string();
  // The high level count keeps this instance running while the second one starts.
  GameProcess first({"--headless", "--autoplay", "--levels", "500", "--data-dir", data},
                    dir.path / "first.txt");
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // The second instance may start only once the first has written its pid, or either could win the
  // lock. The loop also ends on timeout, hence the same check again below it.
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
  // SIGKILL takes effect asynchronously. Waiting here makes sure the process is gone before the
  // next start tries the lock.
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
    // Read and execute let the game list and enter the directory but create nothing in it. The
    // call is not recursive, so files inside keep their own modes.
    std::filesystem::permissions(
        data, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    GameRun run = RunGame(args, dir);
    // Write permission has to come back, or the files inside could not be deleted afterwards.
    std::filesystem::permissions(data, std::filesystem::perms::owner_all);
    return run;
  }
  // The directory is bound onto itself so that the read-only remount affects it alone and `dir`
  // beside it stays writable. With exec the game replaces the shell, so the status is the game's
  // own.
  std::string command = "mount --bind '" + data.string() + "' '" + data.string() +
                        "' && mount -o remount,bind,ro '" + data.string() + "' && exec '" +
                        std::string(EMBER_BINARY_PATH) + "'";
  // The command ends up inside double quotes with each argument in single quotes, so arguments
  // must contain neither kind of quote, nor a "$" the outer shell would expand.
  for (const auto& a : args) command += " '" + a + "'";
  // Being root is not enough in some containers, so creating a mount namespace is tried first with
  // a command that does nothing.
  if (std::system(("unshare -m true 2>/dev/null")) != 0) return std::nullopt;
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
  // This writable run creates the directory and stores one finished level, which the read-only run
  // then has to read.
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
  // A match at position 0 marks a result line; whatever else is printed counts as a note. Two
  // finished levels and one notice give sizes 2 and 1.
  for (const std::string& line : Lines(run->output))
    (line.rfind("{\"level\":", 0) == 0 ? levels : notes).push_back(line);
  ASSERT_EQ(notes.size(), 1u) << run->output;
  EXPECT_NE(notes[0].find("progress cannot be kept in " + data.string()), std::string::npos);
  ASSERT_EQ(levels.size(), 2u) << run->output;
  EXPECT_EQ(levels[0].rfind("{\"level\":2,", 0), 0u) << "plays on from what is stored";
}

// Plays two levels on a 400 kB disk of its own (a tmpfs in a mount namespace,
// for root), fills the disk and starts three more times: twice on the full
// disk, then once more after room is made. Empty when no such disk can be had.
std::optional<std::vector<GameRun>> RunOnAFullDisk(const std::filesystem::path& dir) {
  if (geteuid() != 0 || std::system("unshare -m true 2>/dev/null") != 0) return std::nullopt;
  const std::string disk = (dir / "disk").string(), data = disk + "/data";
  std::filesystem::create_directories(disk);
  const std::string game = "SDL_AUDIODRIVER=dummy '" + std::string(EMBER_BINARY_PATH) +
                           "' --headless --data-dir '" + data + "' --log-level warning " +
                           "--remote-config '" + EMBER_SOURCE_ASSETS_DIR +
                           "/remote_config_bonus_shots.json' ";
  const std::string steps[] = {"--autoplay --levels 2", "--frames 300", "--autoplay --levels 1",
                               "--frames 1 --dump-state '" + disk + "/state.json'"};
  // Status 99 is reserved for a failed mount, so it can be told from a failing game, whose code
  // goes to a file instead.
  std::string script = "mount -t tmpfs -o size=400k tmpfs '" + disk + "' || exit 99\n";
  for (int i = 0; i < 4; ++i) {
    // Asking for 1000 blocks of 1 kB on a 400 kB disk makes dd stop when no space is left. The
    // file stays through runs 1 and 2 and is removed before run 3.
    if (i == 1) script += "dd if=/dev/zero of='" + disk + "/fill' bs=1k count=1000 2>/dev/null\n";
    if (i == 3) script += "rm '" + disk + "/fill'\n";
    // Output and codes go outside the small disk, which is full for two runs and invisible outside
    // the namespace. The echo must directly follow the game to catch its status.
    script += game + steps[i] + " > '" + (dir / ("run" + std::to_string(i))).string() +
              ".txt' 2>&1; echo $? > '" + (dir / ("code" + std::to_string(i))).string() + "'\n";
    if (i == 2) script += "ls -l '" + data + "' > '" + (dir / "files.txt").string() + "'\n";
  }
  // The disk disappears with the namespace, so the dump is copied out before the script ends.
  script += "cp '" + disk + "/state.json' '" + (dir / "state.json").string() + "'\n";
  std::ofstream(dir / "full_disk.sh") << script;
  int status = std::system(("unshare -m sh '" + (dir / "full_disk.sh").string() + "'").c_str());
  if (!WIFEXITED(status) || WEXITSTATUS(status) == 99) return std::nullopt;
  std::vector<GameRun> runs;
  for (int i = 0; i < 4; ++i) {
    std::ifstream code(dir / ("code" + std::to_string(i)));
    std::ifstream out(dir / ("run" + std::to_string(i) + ".txt"));
    std::ostringstream text;
    text << out.rdbuf();
    // Stays -1 when the code file is missing, which fails the check for 0.
    int c = -1;
    code >> c;
    runs.push_back({c, text.str()});
  }
  return runs;
}

TEST(DataDirectory, AFullDiskIsNotDamageAndEmptiesNoFile) {
  ServicesTempDir dir;
  auto runs = RunOnAFullDisk(dir.path);
  if (!runs) GTEST_SKIP() << "no small disk of its own can be mounted here";
  for (const GameRun& run : *runs) EXPECT_EQ(run.code, 0) << run.output;
  // On the full disk the store says once that it plays on from memory, and the
  // level played there starts from the stored progress.
  const std::string& full = (*runs)[2].output;
  EXPECT_NE(full.find("cannot be written now"), std::string::npos) << full;
  EXPECT_NE(full.find("{\"level\":3,"), std::string::npos) << full;
  std::ifstream listing(dir.path / "files.txt");
  std::string files((std::istreambuf_iterator<char>(listing)), std::istreambuf_iterator<char>());
  EXPECT_EQ(files.find("broken"), std::string::npos) << "nothing is moved aside:\n" << files;
  for (const char* kept : {"prefs.db", "reminder.json", "remote_config.json"}) {
    std::istringstream lines(files);
    bool seen = false;
    for (std::string line; std::getline(lines, line);) {
      // The name comes last in an `ls -l` line, so comparing the line's end finds the file; its
      // size is the fifth field.
      if (line.size() < std::strlen(kept) ||
          line.compare(line.size() - std::strlen(kept), std::string::npos, kept) != 0)
        continue;
      seen = true;
      std::istringstream fields(line);
      std::string perms, links, owner, group;
      long long size = -1;
      fields >> perms >> links >> owner >> group >> size;
      EXPECT_GT(size, 0) << kept << " is not left empty:\n" << files;
    }
    EXPECT_TRUE(seen) << kept << " is still there:\n" << files;
  }
  // With room again, the progress of the two levels is all there.
  std::ifstream state(dir.path / "state.json");
  // With exceptions off, a missing or malformed dump gives a value that is not an object and fails
  // the assertion below.
  auto dump = nlohmann::json::parse(state, nullptr, false);
  ASSERT_TRUE(dump.is_object());
  // Two stored levels lead to level 3. The level played on the full disk was kept in memory only
  // and does not raise this to 4.
  EXPECT_EQ(dump["prefs"].value("currentLevel", 0), 3);
  EXPECT_GT(dump["prefs"].value("currentCoin", 0), 0);
}

}  // namespace
