// The data directory as a whole: whether this run can keep anything in it, and
// the lock that keeps a second instance of the game off it.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Whether files can be made in `dir` (tried, not guessed from the mode bits,
// which root does not obey); false with the system's reason when they cannot.
bool CanWriteIn(const std::filesystem::path& dir, std::string& reason);

// An advisory lock (flock) on "instance.lock" in the data directory, held for
// as long as this object lives and released by the kernel when the process
// ends, however it ends. A read-only directory is locked through the
// directory itself.
class DataDirLock {
 public:
  DataDirLock() = default;
  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

  // False when another process holds the lock (`error` names it and its pid
  // when known) or the lock cannot be taken at all.
  bool Acquire(const std::filesystem::path& dir, std::string& error);
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace engine
