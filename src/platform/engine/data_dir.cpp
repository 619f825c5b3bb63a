#include "platform/engine/data_dir.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

bool CanWriteIn(const std::filesystem::path& dir, std::string& reason) {
  std::filesystem::path probe = dir / (".write-test-" + std::to_string(getpid()));
  int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    reason = std::strerror(errno);
    return false;
  }
  close(fd);
  unlink(probe.c_str());
  return true;
}

DataDirLock::~DataDirLock() {
  if (fd_ >= 0) close(fd_);  // closing releases the lock
}

bool DataDirLock::Acquire(const std::filesystem::path& dir, std::string& error) {
  std::filesystem::path file = dir / "instance.lock";
  // Close-on-exec: a program the game starts (the browser) must not inherit
  // the lock and hold it after the game has quit.
  int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot lock the data directory " + dir.string() + ": " + std::strerror(errno);
    return false;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int why = errno;
    std::string pid;
    char buffer[32] = {};
    if (pread(fd, buffer, sizeof buffer - 1, 0) > 0) pid = buffer;
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    close(fd);
    if (why == EWOULDBLOCK)
      error = "another instance of the game (" +
              (pid.empty() ? std::string("pid unknown") : "pid " + pid) +
              ") is using the data directory " + dir.string() +
              "; quit it first or pass another --data-dir";
    else
      error = "cannot lock the data directory " + dir.string() + ": " + std::strerror(why);
    return false;
  }
  // Who holds it, for the next instance's message; a read-only file stays as it is.
  std::string self = std::to_string(getpid()) + "\n";
  if (ftruncate(fd, 0) == 0) {
    [[maybe_unused]] ssize_t written = pwrite(fd, self.data(), self.size(), 0);
  }
  fd_ = fd;
  return true;
}

}  // namespace engine
