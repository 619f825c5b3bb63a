// Fonts for UI text: DejaVu Sans (regular and bold) packed with stb_truetype
// into a 1024x1024 glyph atlas, plus the text layout every renderer and layout
// pass shares (so measuring headless gives what the window shows).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/image.h"
#include "platform/engine/math.h"

namespace engine {

struct Glyph {
  // Quad corners relative to the pen on the baseline, y up, in pixels at the
  // atlas size.
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas coordinates (v up)
  float advance = 0;
};

class Font {
 public:
  // Loads a TrueType file and packs ASCII, Latin-1, a few typographic signs and
  // the heart U+2665. Null (with a log line) when the file is missing or the
  // glyphs do not fit.
  static std::shared_ptr<Font> Load(const std::string& path, float pixelHeight = 48);
  // DejaVu Sans or DejaVu Sans Bold, loaded once per process. Null when missing.
  static std::shared_ptr<const Font> Default(bool bold = false);
  // The packed size of DejaVu that draws text of `pixelSize` screen pixels most
  // crisply (20, 32 or 48). Layout is the same at every packed size, up to rounding.
  static std::shared_ptr<const Font> DefaultFor(bool bold, float pixelSize);

  const Glyph* Find(char32_t codepoint) const;  // null when the font lacks it
  float pixelHeight() const { return pixelHeight_; }
  float ascent() const { return ascent_; }    // above the baseline, atlas pixels
  float descent() const { return descent_; }  // below the baseline (positive)
  float lineHeight() const { return ascent_ + descent_ + lineGap_; }
  // The glyph coverage, rows bottom to top; drawn as white with that alpha.
  const AlphaImage& atlas() const { return atlas_; }
  // Width of one line of text at `size` pixels (no wrapping).
  float LineWidth(std::u32string_view text, float size) const;

 private:
  float pixelHeight_ = 48;
  float ascent_ = 0, descent_ = 0, lineGap_ = 0;
  AlphaImage atlas_;
  std::unordered_map<char32_t, Glyph> glyphs_;
};

using FontPtr = std::shared_ptr<const Font>;

// UTF-8 to code points; malformed bytes read as Latin-1 so nothing is dropped.
std::u32string DecodeUtf8(std::string_view text);

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

struct TextLayoutSettings {
  float fontSize = 24;        // pixels (canvas units)
  Vector2 rectSize{100, 30};  // the box the text is laid out in
  TextHAlign hAlign = TextHAlign::Left;
  TextVAlign vAlign = TextVAlign::Top;
  bool wrap = true;       // wrap words at the box width
  float lineSpacing = 1;  // multiple of the line height
  // Best fit: shrink (down to minSize) or grow (up to maxSize) to fit the box.
  bool bestFit = false;
  float minSize = 10;
  float maxSize = 40;
};

struct PlacedGlyph {
  Vector2 p0, p1;    // corners in the box, origin bottom left, y up
  Vector2 uv0, uv1;  // atlas coordinates
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  float fontSize = 0;  // after best fit
  Vector2 size{0, 0};  // extent of the laid-out text
  int lines = 0;
};

TextLayout LayoutText(const Font& font, std::string_view utf8, const TextLayoutSettings& settings);
// The width and height the text wants at that size without wrapping.
Vector2 PreferredTextSize(const Font& font, std::string_view utf8, float fontSize);

}  // namespace engine
