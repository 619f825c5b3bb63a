#include "platform/engine/read_file.h"

#include <fstream>

namespace engine {

ReadFileResult ReadFileAtMost(const std::filesystem::path& file, size_t maxBytes,
                              std::string& out) {
  out.clear();
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) return ReadFileResult::Unreadable;
  // A plain file says its size; a device or a pipe is read up to the bound.
  if (std::filesystem::is_regular_file(file, ec) &&
      std::filesystem::file_size(file, ec) > maxBytes && !ec)
    return ReadFileResult::TooLarge;
  std::ifstream in(file, std::ios::binary);
  if (!in) return ReadFileResult::Unreadable;
  // One byte past the bound tells a file of exactly the bound from a longer one.
  out.resize(maxBytes + 1);
  in.read(out.data(), static_cast<std::streamsize>(out.size()));
  out.resize(static_cast<size_t>(in.gcount()));
  if (in.bad()) {
    out.clear();
    return ReadFileResult::Unreadable;
  }
  if (out.size() > maxBytes) {
    out.clear();
    return ReadFileResult::TooLarge;
  }
  return ReadFileResult::Ok;
}

std::string SizeText(size_t bytes) {
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " kB";
  return std::to_string(bytes) + " bytes";
}

}  // namespace engine
