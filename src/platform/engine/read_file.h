// Reading a whole file that a user hands the game, with a bound on its size, so
// a huge or endless file (a device, a pipe) cannot fill the memory.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

enum class ReadFileResult {
  Ok,
  Unreadable,  // missing, a folder, or no read permission
  TooLarge,    // more than the bound; nothing past it was read
};

// Reads `file` into `out` when it holds at most `maxBytes`; `out` is empty
// otherwise.
ReadFileResult ReadFileAtMost(const std::filesystem::path& file, size_t maxBytes, std::string& out);

// "1 MB", "512 kB": a bound as a message says it.
std::string SizeText(size_t bytes);

}  // namespace engine
