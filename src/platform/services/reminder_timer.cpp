#include "platform/services/reminder_timer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/engine/log.h"

extern char** environ;

namespace services {
namespace {

// Runs the program with `args` (no shell), its output kept from the
// terminal; true when it exits with 0, else `why` holds its last error line.
bool RunQuietly(const std::string& program, const std::vector<std::string>& args,
                std::string& why) {
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
    why = "no pipe";
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 2);
  std::vector<char*> argv;
  std::string name = program;
  argv.push_back(name.data());
  std::vector<std::string> copy = args;
  for (auto& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int spawned = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  std::string errors;
  char buffer[512];
  for (ssize_t n; spawned == 0 && (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    if (errors.size() < 4096) errors.append(buffer, static_cast<size_t>(n));
  close(pipeEnds[0]);
  if (spawned != 0) {
    why = program + " is not installed";
    return false;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  // posix_spawnp reports a missing program as exit code 127 of the child.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127 && errors.empty()) {
    why = program + " is not installed";
    return false;
  }
  // systemctl says what it did first and why it failed last.
  while (!errors.empty() && errors.back() == '\n') errors.pop_back();
  why = errors.substr(errors.rfind('\n') + 1);
  if (why.empty()) why = program + " failed";
  return false;
}

}  // namespace

void ReminderTimer::Set(bool on) {
  Wait();
  worker_ = std::thread([this, on] {
    // Enabling is kept for the next sessions even without a user manager
    // running now; starting (or stopping) touches only the running one.
    std::string why, whyNow;
    ok_ = RunQuietly(systemctl_, {"--user", on ? "enable" : "disable", kUnit}, why);
    bool now = ok_ && RunQuietly(systemctl_, {"--user", on ? "start" : "stop", kUnit}, whyNow);
    std::string state = on ? "on" : "off";
    if (!ok_)
      engine::Debug::Log("daily reminder timer not switched " + state + ": " + why);
    else if (!now)
      engine::Debug::Log("daily reminder timer " + state + " from the next login (" + whyNow + ")");
    else
      engine::Debug::Log("daily reminder timer " + state);
  });
}

bool ReminderTimer::Wait() {
  if (worker_.joinable()) worker_.join();
  return ok_;
}

}  // namespace services
