// What --help tells a player beyond the options, and what --frames 0 means.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "../platform/services/temp_dir.h"
#include "run_game.h"

namespace {

TEST(CommandLine, HelpNamesTheControlsExitCodesAndEnvironment) {
  ServicesTempDir dir;
  GameRun run = RunGame({"--help"}, dir.path);
  EXPECT_EQ(run.code, 0);
  for (const char* text : {"Esc", "F1", "F3", "F11, Alt+Enter", "Exit codes:", "  0  ", "  1  ",
                           "  2  ", "  3  ", "XDG_DATA_HOME", "EMBER_ASSETS_DIR", "SDL_"})
    EXPECT_NE(run.output.find(text), std::string::npos) << text << "\n" << run.output;
}

TEST(CommandLine, FramesZeroIsNoLimit) {
  ServicesTempDir dir;
  // Without --frames a plain headless run ends by itself after 600 frames.
  GameRun plain = RunGame({"--headless", "--data-dir", (dir.path / "a").string()}, dir.path);
  EXPECT_EQ(plain.code, 0) << plain.output;
  // With --frames 0 it is still running long after those 600 frames would have passed.
  GameProcess endless({"--headless", "--frames", "0", "--data-dir", (dir.path / "b").string()},
                      dir.path / "endless.txt");
  std::this_thread::sleep_for(std::chrono::seconds(2));
  int status = 0;
  EXPECT_EQ(waitpid(endless.pid, &status, WNOHANG), 0) << "it stopped by itself";
}

}  // namespace
