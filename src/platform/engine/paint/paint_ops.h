// Pixel work on paint layers: stamping a brush, counting painted texels in a
// column range, and the passes that rewrite a whole layer.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/engine/image.h"
#include "platform/engine/paint/brush.h"
#include "platform/engine/paint/uv_islands.h"

namespace engine::PaintOps {

// The texels one stamp covers and the strength and colour it gives each:
// the layers of one canvas are the same size and take the same stamp, so the
// first layer finds them and the others reuse the list.
struct Footprint {
  struct Ink {
    Color color;
    uint8_t bytes[3];  // `color` as bytes
    uint32_t opaque;   // the texel's four bytes once it is fully this colour
  };
  int width = -1, height = -1;    // the image size it was found for (-1: empty)
  std::vector<uint32_t> offsets;  // byte offset of each texel in the image
  std::vector<float> strengths;
  std::vector<Ink> inks;  // one per texel for a shaped brush, else empty
  Ink plain;              // the brush's colour, for every texel of a round brush
};

// Stamps `brush` centred at texture coordinate `uv`. With a mask, only texels
// of island `island` change (island 0: texels of any island). Returns how many
// texels changed; the image's version is bumped when any did. A footprint
// passed in is filled on first use and reused while the image size matches;
// the caller keeps brush, point and mask the same for every image it stamps
// with it.
int Stamp(Image& image, const Brush& brush, Vector2 uv, const UvIslandMask* mask = nullptr,
          int island = 0, Footprint* footprint = nullptr);

// The smallest alpha byte that counts as "alpha at least `threshold`" (0..1).
int AlphaThresholdByte(float threshold);

// Texels in columns [x0, x1) (all rows) whose alpha is at least `threshold`.
int CountAlphaAtLeast(const Image& image, int x0, int x1, float threshold);

// Columns [first, last) of strip `index` of `strips`: strip i starts at
// i·(width / strips) in whole numbers; the last strip runs to the full width.
std::pair<int, int> StripColumns(int width, int strips, int index);

// The cooked-finish pass: raises every texel's alpha by `amount` (0..1),
// capped at 1; colour is kept. Done in steps it fades the finished look in.
void PlusAlpha(Image& image, float amount);

}  // namespace engine::PaintOps
