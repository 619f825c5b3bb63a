// A fresh folder in the temporary directory for one test, removed with all it
// holds when the last copy of it goes, also when the test fails. Copies share
// the folder, so a test can start the game again on an earlier one's data.
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

class TempDir {
 public:
  std::filesystem::path path;

  explicit TempDir(const std::string& prefix = "ember-test") {
    static std::atomic<int> counter{0};
    path = std::filesystem::temp_directory_path() /
           (prefix + "-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    remover_ = std::make_shared<Remover>(path);
  }

  operator const std::filesystem::path&() const { return path; }
  std::filesystem::path operator/(const std::string& name) const { return path / name; }
  std::string string() const { return path.string(); }

  // Writes `text` to the file `name` in the folder and gives its path.
  std::filesystem::path Write(const std::string& name, const std::string& text) const {
    std::ofstream(path / name, std::ios::binary | std::ios::trunc) << text;
    return path / name;
  }

 private:
  struct Remover {
    std::filesystem::path path;
    explicit Remover(std::filesystem::path p) : path(std::move(p)) {}
    ~Remover() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  };
  std::shared_ptr<Remover> remover_;
};
