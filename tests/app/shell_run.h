// Runs the game's binary through the shell, as a player or a tool starts it,
// and reads what it leaves: exit code, terminal lines, files.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/temp_dir.h"

struct Ran {
  int rc = -1;
  std::string out, err;
};

inline std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs the game with no display and no sound card; `env` goes before it.
inline Ran RunGame(const TempDir& dir, const std::string& args, const std::string& env = "") {
  static int n = 0;
  std::string tag = std::to_string(++n);
  auto out = dir.path / ("out" + tag), err = dir.path / ("err" + tag);
  std::string command =
      "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy " + env + " " +
      EMBER_BINARY_PATH + " " + args + " >" + out.string() + " 2>" + err.string() + " </dev/null";
  Ran r;
  int status = std::system(command.c_str());
  r.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = ReadAll(out);
  r.err = ReadAll(err);
  return r;
}

inline nlohmann::json Dump(const std::filesystem::path& file) {
  return nlohmann::json::parse(ReadAll(file), nullptr, false);
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}
