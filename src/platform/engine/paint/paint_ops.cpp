#include "platform/engine/paint/paint_ops.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine::PaintOps {

namespace {

// Combines one source texel (strength sa) into a destination texel; false
// when the texel keeps its bytes. The caller has ruled out a texel already
// opaque in the ink's own colour.
bool Blend(uint8_t* p, const Footprint::Ink& t, float sa, PaintBlend mode) {
  constexpr float k = 1.0f / 255.0f;
  const Color& c = t.color;
  float da = p[3] * k;
  uint8_t out[4];
  if (mode == PaintBlend::Max) {
    if (sa <= da) return false;
    out[0] = t.bytes[0], out[1] = t.bytes[1], out[2] = t.bytes[2];
    out[3] = Image::ToByte(sa);
  } else {
    float keep = da * (1.0f - sa);
    float oa = sa + keep;
    if (oa <= 0) return false;
    float inv = 255.0f / oa, ws = sa * inv, wd = keep * inv * k;  // a convex mix: no clamping
    out[0] = static_cast<uint8_t>(c.r * ws + p[0] * wd + 0.5f);
    out[1] = static_cast<uint8_t>(c.g * ws + p[1] * wd + 0.5f);
    out[2] = static_cast<uint8_t>(c.b * ws + p[2] * wd + 0.5f);
    out[3] = static_cast<uint8_t>(oa * 255.0f + 0.5f);
    // A faint edge can round back to the old byte; a visible stamp never stalls.
    if (out[3] == p[3] && sa >= k && p[3] < 255) ++out[3];
  }
  if (out[0] == p[0] && out[1] == p[1] && out[2] == p[2] && out[3] == p[3]) return false;
  std::copy(out, out + 4, p);
  return true;
}

float ShapeAlpha(const Image& shape, float u, float v, Color& tint) {
  int x = std::clamp(static_cast<int>(u * shape.width), 0, shape.width - 1);
  int y = std::clamp(static_cast<int>(v * shape.height), 0, shape.height - 1);
  const uint8_t* s = shape.At(x, y);
  tint = {s[0] / 255.0f, s[1] / 255.0f, s[2] / 255.0f, 1};
  return s[3] / 255.0f;
}

Footprint::Ink InkOf(const Color& c) {
  Footprint::Ink ink{c, {Image::ToByte(c.r), Image::ToByte(c.g), Image::ToByte(c.b)}, 0};
  const uint8_t opaque[4] = {ink.bytes[0], ink.bytes[1], ink.bytes[2], 255};
  std::memcpy(&ink.opaque, opaque, 4);
  return ink;
}

// Already opaque in the ink's own colour: no stamp can change it (a brush held still).
inline bool Saturated(const uint8_t* p, const Footprint::Ink& ink) {
  uint32_t texel;
  std::memcpy(&texel, p, 4);
  return texel == ink.opaque;
}

void Add(Footprint& f, int w, int x, int y, float strength) {
  f.offsets.push_back(static_cast<uint32_t>((static_cast<size_t>(y) * w + x) * 4));
  f.strengths.push_back(strength);
}

// The texels a stamp of `brush` at `uv` covers on a w × h image.
void FindFootprint(Footprint& f, int w, int h, const Brush& brush, Vector2 uv,
                   const UvIslandMask* mask, int island) {
  f.width = w;
  f.height = h;
  f.offsets.clear();
  f.strengths.clear();
  f.inks.clear();
  f.plain = InkOf(brush.color);
  const bool masked = mask && !mask->empty();
  auto allowed = [&](int x, int y) {
    if (!masked) return true;
    int mx = mask->width() == w ? x : x * mask->width() / w;
    int my = mask->height() == h ? y : y * mask->height() / h;
    int id = mask->At(mx, my);
    return island ? id == island : id != 0;
  };
  const bool shaped = brush.shape && !brush.shape->empty();
  float rx = brush.Scale() * 0.5f * w, ry = brush.Scale() * 0.5f * h;
  float cx = uv.x * w, cy = uv.y * h;
  if (rx < 0.5f || ry < 0.5f) {  // smaller than a texel: paint the texel under the point
    int x = static_cast<int>(std::floor(cx)), y = static_cast<int>(std::floor(cy));
    if (x >= 0 && y >= 0 && x < w && y < h && allowed(x, y)) Add(f, w, x, y, brush.color.a);
    return;
  }
  // The disc's strength by squared distance, tabulated for the brush's
  // hardness and alpha; a stroke stamps the same brush frame after frame.
  constexpr int kSteps = 512;
  struct StrengthTable {
    float hardness = std::numeric_limits<float>::quiet_NaN(), alpha = 0;
    float values[kSteps + 1];
  };
  thread_local StrengthTable table;
  if (!(table.hardness == brush.hardness && table.alpha == brush.color.a)) {
    table.hardness = brush.hardness;
    table.alpha = brush.color.a;
    for (int i = 0; i <= kSteps; ++i)
      table.values[i] = brush.Falloff(std::sqrt(static_cast<float>(i) / kSteps)) * brush.color.a;
  }
  const float* strength = table.values;
  int x0 = std::max(0, static_cast<int>(std::floor(cx - rx)));
  int x1 = std::min(w - 1, static_cast<int>(std::ceil(cx + rx)));
  int y0 = std::max(0, static_cast<int>(std::floor(cy - ry)));
  int y1 = std::min(h - 1, static_cast<int>(std::ceil(cy + ry)));
  for (int y = y0; y <= y1; ++y) {
    float dy = (y + 0.5f - cy) / ry;
    for (int x = x0; x <= x1; ++x) {
      float dx = (x + 0.5f - cx) / rx;
      float d2 = dx * dx + dy * dy;
      if (d2 >= 1.0f || !allowed(x, y)) continue;
      if (shaped) {
        Color tint;
        float a = ShapeAlpha(*brush.shape, (dx + 1) * 0.5f, (dy + 1) * 0.5f, tint) * brush.color.a;
        if (a <= 0) continue;
        Add(f, w, x, y, a);
        f.inks.push_back(InkOf(brush.color * tint));
      } else {
        float a = strength[static_cast<int>(d2 * kSteps + 0.5f)];
        if (a > 0) Add(f, w, x, y, a);
      }
    }
  }
}

}  // namespace

int Stamp(Image& image, const Brush& brush, Vector2 uv, const UvIslandMask* mask, int island,
          Footprint* footprint) {
  if (image.empty() || brush.Scale() <= 0 || !std::isfinite(uv.x) || !std::isfinite(uv.y)) return 0;
  thread_local Footprint own;
  Footprint& f = footprint ? *footprint : own;
  if (!footprint || f.width != image.width || f.height != image.height)
    FindFootprint(f, image.width, image.height, brush, uv, mask, island);
  uint8_t* pixels = image.rgba.data();
  int changed = 0;
  // One loop, compiled once for a round brush's single ink and once for a
  // shaped brush's ink per texel.
  auto stampAll = [&](auto inkAt) {
    for (size_t i = 0; i < f.offsets.size(); ++i) {
      uint8_t* p = pixels + f.offsets[i];
      const Footprint::Ink& ink = inkAt(i);
      if (!Saturated(p, ink)) changed += Blend(p, ink, f.strengths[i], brush.blend);
    }
  };
  if (f.inks.empty())
    stampAll([&](size_t) -> const Footprint::Ink& { return f.plain; });
  else
    stampAll([&](size_t i) -> const Footprint::Ink& { return f.inks[i]; });
  if (changed) image.MarkDirty();
  return changed;
}

int AlphaThresholdByte(float threshold) {
  int t = static_cast<int>(std::ceil(Mathf::Clamp01(threshold) * 255.0f - 1e-3f));
  return std::clamp(t, 0, 255);
}

int CountAlphaAtLeast(const Image& image, int x0, int x1, float threshold) {
  x0 = std::max(x0, 0);
  x1 = std::min(x1, image.width);
  if (x1 <= x0 || image.height <= 0) return 0;
  const uint32_t t = static_cast<uint32_t>(AlphaThresholdByte(threshold));
  const size_t stride = static_cast<size_t>(image.width) * 4;
  const uint8_t* row = image.rgba.data() + static_cast<size_t>(x0) * 4;
  const int n = x1 - x0;
  int count = 0;
  // Whole texels read as words (the alpha is the top byte) let the compiler
  // count many at a time.
  for (int y = 0; y < image.height; ++y, row += stride) {
    int inRow = 0;
    for (int i = 0; i < n; ++i) {
      uint32_t texel;
      std::memcpy(&texel, row + static_cast<size_t>(i) * 4, 4);
      inRow += (texel >> 24) >= t;
    }
    count += inRow;
  }
  return count;
}

std::pair<int, int> StripColumns(int width, int strips, int index) {
  if (strips <= 0 || width <= 0) return {0, 0};
  int step = width / strips;
  int first = index * step;
  int last = index >= strips - 1 ? width : (index + 1) * step;
  return {std::clamp(first, 0, width), std::clamp(last, 0, width)};
}

void PlusAlpha(Image& image, float amount) {
  const uint8_t add = Image::ToByte(Mathf::Clamp01(amount));
  if (add == 0) return;
  // A saturating add of (0, 0, 0, add) to every texel, sixteen bytes a turn.
  uint8_t* p = image.rgba.data();
  const size_t n = image.rgba.size() / 16 * 16;
  for (size_t i = 0; i < n; i += 16)
    for (size_t k = 0; k < 16; ++k) {
      const uint8_t step = (k & 3) == 3 ? add : 0;
      const uint8_t v = p[i + k];
      p[i + k] = v > 255 - step ? 255 : static_cast<uint8_t>(v + step);
    }
  for (size_t i = n + 3; i < image.rgba.size(); i += 4)
    p[i] = static_cast<uint8_t>(std::min(255, p[i] + add));
  image.MarkDirty();
}

}  // namespace engine::PaintOps
