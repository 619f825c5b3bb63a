// Runs the game's own binary as a separate process, for what only a whole
// process shows: exit codes, what it prints, two instances side by side.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct GameProcess {
  pid_t pid = -1;
  std::filesystem::path output;  // stdout and stderr together

  // Starts the binary with `args`; its output goes to `output`.
  GameProcess(const std::vector<std::string>& args, std::filesystem::path outputFile)
      : output(std::move(outputFile)) {
    pid = fork();
    if (pid == 0) {
      int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(fd, 1);
      dup2(fd, 2);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      std::vector<char*> argv;
      std::string binary = EMBER_BINARY_PATH;
      argv.push_back(binary.data());
      std::vector<std::string> copy = args;
      for (auto& a : copy) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(binary.c_str(), argv.data());
      _exit(127);
    }
  }
  ~GameProcess() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      Wait();
    }
  }
  // The exit code once it has ended (-1 when killed by a signal).
  int Wait() {
    int status = 0;
    if (pid <= 0) return exitCode_;
    waitpid(pid, &status, 0);
    pid = -1;
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return exitCode_;
  }
  std::string Output() const {
    std::ifstream in(output);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  int exitCode_ = -1;
};

struct GameRun {
  int code;
  std::string output;
};

// Runs the binary to its end.
inline GameRun RunGame(const std::vector<std::string>& args, const std::filesystem::path& dir) {
  GameProcess process(args, dir / "output.txt");
  int code = process.Wait();
  return {code, process.Output()};
}
