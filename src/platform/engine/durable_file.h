// Writing a file whole or not at all. A full disk, a read-only folder or a
// crash in the middle of a write leaves the old file exactly as it was.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Writes `contents` to a temporary file beside `file`, reads its size back,
// flushes it to the disk, renames it over `file` and flushes the folder.
// On any failure the temporary file is removed, `file` keeps its old
// contents, `error` says what failed and the result is false. A temporary file
// of the same name left by a writer that was killed mid-write is removed.
bool WriteFileDurably(const std::filesystem::path& file, std::string_view contents,
                      std::string& error);

// The same, for callers with nothing to say about a failure but whether it
// happened.
inline bool WriteFileDurably(const std::filesystem::path& file, std::string_view contents) {
  std::string error;
  return WriteFileDurably(file, contents, error);
}

}  // namespace engine
