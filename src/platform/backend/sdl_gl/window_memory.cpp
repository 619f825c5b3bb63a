/*
 * Keeps the window's size and fullscreen flag in a small JSON file, and parses sizes given as
 * text. Loading, saving and parsing share one range check, so a size that is out of bounds is
 * neither written nor handed back.
 */
#include "platform/backend/sdl_gl/window_memory.h"

#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/engine/durable_file.h"

namespace engine {

namespace {
bool Usable(int w, int h) {
  return w >= kMinWindowSide && h >= kMinWindowSide && w <= kMaxWindowSide && h <= kMaxWindowSide;
}
}  // namespace

std::optional<WindowMemory> WindowMemory::Load(const std::filesystem::path& dataDir) {
  if (dataDir.empty()) return std::nullopt;
  std::ifstream in(FileIn(dataDir));
  if (!in) return std::nullopt;
  // The false turns off parse exceptions, so broken JSON comes back as a discarded value.
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  WindowMemory m;
  // A missing side reads as 0, which Usable rejects; a missing fullscreen key means windowed.
  m.width = j.value("width", 0);
  m.height = j.value("height", 0);
  m.fullscreen = j.value("fullscreen", false);
  if (!Usable(m.width, m.height)) return std::nullopt;
  return m;
}

bool WindowMemory::Save(const std::filesystem::path& dataDir) const {
  if (dataDir.empty() || !Usable(width, height)) return false;
  // A crash or a full disk mid-write leaves the old file.
  return engine::WriteFileDurably(
      FileIn(dataDir),
      nlohmann::json{{"width", width}, {"height", height}, {"fullscreen", fullscreen}}.dump() +
          "\n");
}

bool ParseWindowSize(std::string_view text, int& width, int& height) {
  size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  int w = 0, h = 0;
  auto a = std::from_chars(text.data(), text.data() + x, w);
  auto b = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
  // Digits must fill each part: "540x960" splits at index 3 and passes, "540x960px" stops early
  // and fails.
  if (a.ec != std::errc() || a.ptr != text.data() + x) return false;
  if (b.ec != std::errc() || b.ptr != text.data() + text.size()) return false;
  if (!Usable(w, h)) return false;
  // Set only after every check, so a failed parse leaves the caller's values alone.
  width = w;
  height = h;
  return true;
}

}  // namespace engine
