// A fresh folder per test, removed afterwards.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

// The process id keeps test programs running side by side apart, and the counter separates folders
// within one process. Anything left under the same name by an earlier run is cleared first. The
// destructor's removal takes an error_code, so a failed cleanup doesn't throw.
struct ServicesTempDir {
  std::filesystem::path path;
  ServicesTempDir() {
    static int counter = 0;
    path = std::filesystem::temp_directory_path() /
           ("ember-services-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~ServicesTempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  // The temporary stream closes at the end of its statement, so the file is complete when the path
  // is returned. Subfolders in the name must already exist.
  std::filesystem::path Write(const std::string& name, const std::string& text) const {
    std::ofstream(path / name, std::ios::binary | std::ios::trunc) << text;
    return path / name;
  }
};
