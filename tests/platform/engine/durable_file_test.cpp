#include "platform/engine/durable_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "../services/temp_dir.h"

namespace {

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

size_t FilesIn(const std::filesystem::path& dir) {
  size_t n = 0;
  for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(dir)) ++n;
  return n;
}

TEST(DurableFile, ReplacesTheOldFileWholeAndLeavesNoTemporary) {
  ServicesTempDir dir;
  auto file = dir.Write("settings.json", "old");
  std::string error;
  ASSERT_TRUE(engine::WriteFileDurably(file, "new contents\n", error)) << error;
  EXPECT_EQ(ReadAll(file), "new contents\n");
  EXPECT_EQ(FilesIn(dir.path), 1u);
}

TEST(DurableFile, AFailedWriteKeepsTheOldFile) {
  ServicesTempDir dir;
  // A folder in the way of the rename: the write itself succeeds, the
  // replacement fails, and the folder (the "old file") stays untouched.
  std::filesystem::create_directories(dir.path / "taken" / "inside");
  std::string error;
  EXPECT_FALSE(engine::WriteFileDurably(dir.path / "taken", "x", error));
  EXPECT_NE(error.find("taken"), std::string::npos) << error;
  EXPECT_TRUE(std::filesystem::is_directory(dir.path / "taken" / "inside"));
  EXPECT_EQ(FilesIn(dir.path), 1u);

  EXPECT_FALSE(engine::WriteFileDurably(dir.path / "missing" / "file.json", "x", error));
  EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
}

// A game killed mid-write leaves its temporary file; the next write of the same
// file removes it once its process is gone, and leaves a live writer's alone.
TEST(DurableFile, TemporariesOfAKilledWriterGoAtTheNextWrite) {
  ServicesTempDir dir;
  pid_t gone = fork();
  if (gone == 0) _exit(0);
  waitpid(gone, nullptr, 0);
  const std::string dead = "reminder.json.tmp." + std::to_string(gone) + ".0";
  const std::string alive = "reminder.json.tmp." + std::to_string(getppid()) + ".0";
  dir.Write(dead, "half");
  dir.Write(alive, "being written");
  dir.Write("other.json.tmp." + std::to_string(gone) + ".0", "not ours to judge");
  ASSERT_TRUE(engine::WriteFileDurably(dir.path / "reminder.json", "{}\n"));
  EXPECT_FALSE(std::filesystem::exists(dir.path / dead));
  EXPECT_TRUE(std::filesystem::exists(dir.path / alive));
  EXPECT_EQ(FilesIn(dir.path), 3u);
}

}  // namespace
