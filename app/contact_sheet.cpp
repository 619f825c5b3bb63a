// Puts the screenshots of one window shape on one labelled sheet, so a person
// sees every screen of that shape at a glance.
//
//   ember-contact-sheet OUT.png TITLE DIR MOMENT...
//
// Each MOMENT is DIR/MOMENT.png, drawn in a grid with its name under it; a
// moment without a picture gets a grey cell that says so. Exit code 2 when
// the arguments are wrong or OUT.png cannot be written.
#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "platform/engine/image.h"
#include "platform/engine/render/font.h"
#include "platform/engine/render/png.h"

namespace {

using engine::Color;
using engine::Image;

constexpr int kColumns = 8;
// Pictures of different sizes all get this height, and only their widths differ.
constexpr int kCellHeight = 420;  // the picture's height on the sheet
constexpr int kLabelHeight = 40;
constexpr int kGap = 16;
constexpr int kTitleHeight = 64;
const Color kBackground = Color::Bytes(40, 30, 26);
const Color kInk = Color::Bytes(250, 236, 214);

// The picture shrunk by averaging whole boxes of pixels into `out` at (x, y).
void DrawScaled(const Image& from, Image& out, int x, int y, int w, int h) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      // Each target pixel owns the source columns from x0 up to, not including, x1. A 540 wide
      // picture drawn 236 wide gives columns 0 and 1 to pixel 0, and 537 to 539 to pixel 235. The
      // max keeps at least one column in the box when the picture is enlarged, so the divisor
      // below is never zero.
      int x0 = i * from.width / w, x1 = std::max(x0 + 1, (i + 1) * from.width / w);
      int y0 = j * from.height / h, y1 = std::max(y0 + 1, (j + 1) * from.height / h);
      float sum[4] = {0, 0, 0, 0};
      for (int v = y0; v < y1; ++v)
        for (int u = x0; u < x1; ++u)
          for (int k = 0; k < 4; ++k) sum[k] += from.At(u, v)[k];
      const float n = static_cast<float>((x1 - x0) * (y1 - y0));
      uint8_t* p = out.At(x + i, y + j);
      // Adding 0.5 before the cast rounds to the nearest value; the largest mean, 255, becomes
      // 255.5 and still casts to 255.
      for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(sum[k] / n + 0.5f);
      // The sheet stays opaque, whatever alpha the source picture had.
      p[3] = 255;
    }
}

void FillRect(Image& out, int x, int y, int w, int h, Color c) {
  for (int j = std::max(0, y); j < std::min(out.height, y + h); ++j)
    for (int i = std::max(0, x); i < std::min(out.width, x + w); ++i) out.SetPixel(i, j, c);
}

// One line of text centred in the box at (x, y) (lower left, rows bottom up).
void DrawText(Image& out, const engine::Font& font, const std::string& text, int x, int y, int w,
              int h, float size) {
  engine::TextLayoutSettings s;
  s.fontSize = size;
  s.rectSize = {static_cast<float>(w), static_cast<float>(h)};
  s.hAlign = engine::TextHAlign::Center;
  s.vAlign = engine::TextVAlign::Middle;
  s.wrap = false;
  s.bestFit = true;
  s.minSize = size / 2;
  s.maxSize = size;
  const engine::AlphaImage& atlas = font.atlas();
  // Glyph corners are relative to the text box, so x and y are added only when a pixel is written.
  for (const engine::PlacedGlyph& g : engine::LayoutText(font, text, s).glyphs) {
    int px0 = static_cast<int>(std::floor(g.p0.x)), px1 = static_cast<int>(std::ceil(g.p1.x));
    int py0 = static_cast<int>(std::floor(g.p0.y)), py1 = static_cast<int>(std::ceil(g.p1.y));
    for (int py = py0; py < py1; ++py)
      for (int px = px0; px < px1; ++px) {
        int ox = x + px, oy = y + py;
        if (ox < 0 || oy < 0 || ox >= out.width || oy >= out.height) continue;
        // The pixel's centre, as a fraction of the way across the glyph. The floor and ceil above
        // take in border pixels whose centres lie outside it, and those are skipped below. The
        // small minimum avoids dividing by zero for a glyph without width.
        float fu = (px + 0.5f - g.p0.x) / std::max(1e-3f, g.p1.x - g.p0.x);
        float fv = (py + 0.5f - g.p0.y) / std::max(1e-3f, g.p1.y - g.p0.y);
        if (fu < 0 || fu > 1 || fv < 0 || fv > 1) continue;
        // A fraction of exactly 1 can land one past the last atlas column, hence the clamp.
        int u = std::clamp(static_cast<int>((g.uv0.x + (g.uv1.x - g.uv0.x) * fu) * atlas.width), 0,
                           atlas.width - 1);
        int v = std::clamp(static_cast<int>((g.uv0.y + (g.uv1.y - g.uv0.y) * fv) * atlas.height), 0,
                           atlas.height - 1);
        // Glyph coverage from 0 to 1 moves the old colour towards the ink: with 128 of 255, a red
        // of 40 goes to about 145 on the way to 250.
        float a = atlas.alpha[static_cast<size_t>(v) * atlas.width + u] / 255.0f;
        Color c = out.GetPixel(ox, oy);
        out.SetPixel(
            ox, oy,
            Color(c.r + (kInk.r - c.r) * a, c.g + (kInk.g - c.g) * a, c.b + (kInk.b - c.b) * a, 1));
      }
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Five arguments mean at least one moment, which keeps `columns` below from being zero when it
  // divides.
  if (argc < 5) {
    std::cerr << "usage: ember-contact-sheet OUT.png TITLE DIR MOMENT...\n";
    return 2;
  }
  const std::string outPath = argv[1], title = argv[2], dir = argv[3];
  std::vector<std::string> moments(argv + 4, argv + argc);
  auto font = engine::Font::Default(true);
  if (!font) {
    std::cerr << "ember-contact-sheet: no DejaVu Sans Bold (fonts-dejavu-core)\n";
    return 2;
  }
  // Shares its indexes with `moments`. Reading everything first is needed because the widest
  // picture sets the width of every cell.
  std::vector<Image> pictures(moments.size());
  int cellWidth = 0;
  for (size_t i = 0; i < moments.size(); ++i)
    if (engine::ReadPng(dir + "/" + moments[i] + ".png", pictures[i]) && pictures[i].height > 0)
      cellWidth = std::max(cellWidth, pictures[i].width * kCellHeight / pictures[i].height);
  // With no usable picture at all, the cells take a 9:16 portrait shape, 236 by 420.
  if (cellWidth == 0) cellWidth = kCellHeight * 9 / 16;
  const int columns = std::min<int>(kColumns, static_cast<int>(moments.size()));
  // Rounds up: ten moments in eight columns make (10 + 7) / 8 = 2 rows.
  const int rows = (static_cast<int>(moments.size()) + columns - 1) / columns;
  const int cellH = kCellHeight + kLabelHeight;
  Image sheet(kGap + columns * (cellWidth + kGap), kTitleHeight + rows * (cellH + kGap),
              kBackground);
  DrawText(sheet, *font, title, 0, sheet.height - kTitleHeight, sheet.width, kTitleHeight, 40);
  for (size_t i = 0; i < moments.size(); ++i) {
    int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
    int x = kGap + col * (cellWidth + kGap);
    // Rows count down from the title while y grows upwards. On a sheet of two rows, 1016 high, the
    // second row's top is 1016 - 64 - 476 = 476, its picture starts at 56 and its label at 16,
    // leaving one gap below.
    int top = sheet.height - kTitleHeight - row * (cellH + kGap);
    int picY = top - kCellHeight;
    const Image& p = pictures[i];
    if (p.height > 0) {
      int w = p.width * kCellHeight / p.height;
      DrawScaled(p, sheet, x + (cellWidth - w) / 2, picY, w, kCellHeight);
    } else {
      FillRect(sheet, x, picY, cellWidth, kCellHeight, Color::Bytes(90, 90, 90));
      DrawText(sheet, *font, "no picture", x, picY, cellWidth, kCellHeight, 24);
    }
    std::string label = moments[i];
    std::replace(label.begin(), label.end(), '_', ' ');
    DrawText(sheet, *font, label, x, picY - kLabelHeight, cellWidth, kLabelHeight, 24);
  }
  if (!engine::WritePng(sheet, outPath)) {
    std::cerr << "ember-contact-sheet: cannot write " << outPath << "\n";
    return 2;
  }
  return 0;
}
