// A CPU image of 8-bit RGBA pixels, rows bottom to top (as texture coordinates).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/math.h"

namespace engine {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4
  // Bumped on every change so a renderer uploads only what changed.
  uint64_t version = 1;

  Image() = default;
  Image(int w, int h, Color fill = Color::Clear()) { Resize(w, h, fill); }

  void Resize(int w, int h, Color fill = Color::Clear()) {
    width = w;
    height = h;
    rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    Fill(fill);
  }
  void Fill(Color c) {
    uint8_t px[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    for (size_t i = 0; i < rgba.size(); i += 4)
      for (int k = 0; k < 4; ++k) rgba[i + k] = px[k];
    MarkDirty();
  }
  bool empty() const { return width <= 0 || height <= 0; }
  uint8_t* At(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  Color GetPixel(int x, int y) const {
    const uint8_t* p = At(x, y);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
  }
  void SetPixel(int x, int y, Color c) {
    uint8_t* p = At(x, y);
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
  }
  void MarkDirty() { ++version; }

  static uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
  }
};

// An 8-bit single-channel image (glyph coverage), rows bottom to top. A
// renderer draws it as white whose alpha is the stored value: a quarter of an
// RGBA image's memory, on the CPU and in the texture alike.
struct AlphaImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> alpha;  // width * height
  uint64_t version = 1;

  bool empty() const { return width <= 0 || height <= 0; }
  uint8_t At(int x, int y) const { return alpha[static_cast<size_t>(y) * width + x]; }
};

}  // namespace engine
