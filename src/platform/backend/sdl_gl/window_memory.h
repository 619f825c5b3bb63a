// The window size of the last run, kept in the data directory ("window.json")
// so the next start opens the window the player left.
#pragma once

#include <filesystem>
#include <optional>

namespace engine {

// The window sizes a run accepts, remembers and reopens with.
inline constexpr int kMinWindowSide = 100, kMaxWindowSide = 16384;

struct WindowMemory {
  int width = 0;
  int height = 0;
  bool fullscreen = false;

  // Nothing when the file is missing, unreadable or holds an unusable size.
  static std::optional<WindowMemory> Load(const std::filesystem::path& dataDir);
  bool Save(const std::filesystem::path& dataDir) const;
  static std::filesystem::path FileIn(const std::filesystem::path& dataDir) {
    return dataDir / "window.json";
  }
};

// "WxH" (e.g. "540x960") into a size; false when it does not read as one.
bool ParseWindowSize(std::string_view text, int& width, int& height);

}  // namespace engine
