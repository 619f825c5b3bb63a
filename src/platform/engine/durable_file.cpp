#include "platform/engine/durable_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

std::string SystemError(const char* what, const std::filesystem::path& path) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

// Writes every byte, retrying short writes and interrupted calls.
bool WriteAll(int fd, std::string_view contents) {
  const char* data = contents.data();
  size_t left = contents.size();
  while (left > 0) {
    ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// The folder's entry for the renamed file reaches the disk only when the
// folder itself is flushed.
void SyncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// A process killed between making its temporary file and renaming it leaves
// "NAME.tmp.PID.N" behind; once that process is gone the file is nobody's.
void RemoveLeftTemporaries(const std::filesystem::path& file) {
  const std::string prefix = file.filename().string() + ".tmp.";
  std::error_code ec;
  std::filesystem::directory_iterator it(file.parent_path().empty() ? "." : file.parent_path(), ec);
  for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
    if (pid <= 0 || pid == ::getpid()) continue;
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;  // still running
    std::error_code removeEc;
    std::filesystem::remove(it->path(), removeEc);
  }
}

}  // namespace

bool WriteFileDurably(const std::filesystem::path& file, std::string_view contents,
                      std::string& error) {
  // A process-wide counter keeps two writers of the same file (two threads,
  // say) off each other's temporary file.
  static std::atomic<unsigned> counter{0};
  std::filesystem::path temp = file;
  temp += ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter++);

  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = SystemError("cannot create", temp);
    return false;
  }
  bool ok = WriteAll(fd, contents);
  if (!ok) error = SystemError("cannot write", temp);
  if (ok) {
    struct stat st {};
    ok = ::fstat(fd, &st) == 0 && static_cast<size_t>(st.st_size) == contents.size();
    if (!ok) error = "short write of " + temp.string();
  }
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    error = SystemError("cannot flush", temp);
  }
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = SystemError("cannot close", temp);
  }
  if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
    ok = false;
    error = SystemError("cannot replace", file);
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolder(file.parent_path());
  RemoveLeftTemporaries(file);
  return true;
}

}  // namespace engine
