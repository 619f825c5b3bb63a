/*
 * Packs TrueType glyphs into a one-channel atlas and lays out text as textured quads in a box
 * whose y runs up from the bottom. Loading rasterises a fixed set of characters at one pixel
 * height, and everything later scales from that height. Layout decodes UTF-8, picks a size, breaks
 * lines and then places glyphs from a baseline that moves down line by line. The default fonts are
 * loaded on demand and shared by all callers through a cache behind a mutex.
 */
#include "platform/engine/render/font.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <mutex>

#include "platform/engine/log.h"

namespace engine {

namespace {

constexpr int kMinAtlasSize = 256, kMaxAtlasSize = 1024;

// Ranges packed into every font: ASCII, Latin-1, and single signs the game's
// texts use (dashes, quotes, bullet, ellipsis, euro, star, heart, check mark).
struct Range {
  int first;
  int count;
};
// Load packs and reads back by position in this table, so chars[ri] always belongs to kRanges[ri].
// {0x2013, 2} covers 0x2013 and 0x2014.
constexpr Range kRanges[] = {{32, 95},    {160, 96},   {0x2013, 2}, {0x2018, 2},
                             {0x201C, 2}, {0x2022, 1}, {0x2026, 1}, {0x20AC, 1},
                             {0x2605, 1}, {0x2665, 1}, {0x2713, 1}};

// A file that cannot be opened gives the same empty result as an empty file, and Load treats both
// as unreadable.
std::vector<unsigned char> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

std::shared_ptr<Font> Font::Load(const std::string& path, float pixelHeight) {
  std::vector<unsigned char> ttf = ReadFile(path);
  if (ttf.empty()) {
    Debug::LogError(Str("font: cannot read ", path));
    return nullptr;
  }
  stbtt_fontinfo info;
  // The font info keeps pointing into ttf, so that buffer has to stay alive until the metrics have
  // been read below.
  if (!stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
    Debug::LogError(Str("font: not a TrueType font: ", path));
    return nullptr;
  }
  // The smallest square atlas the glyphs fit (a small size needs a quarter of
  // the largest); a too small atlas drops glyphs, which the return value says.
  std::vector<unsigned char> bitmap;
  std::vector<std::vector<stbtt_packedchar>> chars;
  int atlasSize = 0;
  for (int side = kMinAtlasSize; side <= kMaxAtlasSize && !atlasSize; side *= 2) {
    bitmap.assign(static_cast<size_t>(side) * side, 0);
    stbtt_pack_context pack;
    // One pixel of padding keeps neighbouring glyphs from bleeding into each other when the
    // texture is filtered.
    if (!stbtt_PackBegin(&pack, bitmap.data(), side, side, 0, 1, nullptr)) return nullptr;
    // Glyphs are rasterised at double width for smoother horizontal placement. Their atlas boxes
    // are therefore wider than their quads, which is why quad sizes come from the offsets and not
    // from the box.
    stbtt_PackSetOversampling(&pack, 2, 1);
    std::vector<stbtt_pack_range> ranges;
    chars.clear();
    chars.reserve(std::size(kRanges));
    for (const Range& r : kRanges) {
      chars.emplace_back(static_cast<size_t>(r.count));
      stbtt_pack_range pr{};
      pr.font_size = pixelHeight;
      pr.first_unicode_codepoint_in_range = r.first;
      pr.num_chars = r.count;
      // The packer writes through this pointer. It stays good because each inner vector already
      // has its full size and is not resized afterwards.
      pr.chardata_for_range = chars.back().data();
      ranges.push_back(pr);
    }
    int ok =
        stbtt_PackFontRanges(&pack, ttf.data(), 0, ranges.data(), static_cast<int>(ranges.size()));
    stbtt_PackEnd(&pack);
    // Setting the size ends the loop, so bitmap and chars keep the results of the pass that
    // fitted.
    if (ok) atlasSize = side;
  }
  if (!atlasSize) {
    Debug::LogError(Str("font: glyphs of ", path, " do not fit a ", kMaxAtlasSize, " atlas"));
    return nullptr;
  }

  auto font = std::make_shared<Font>();
  font->pixelHeight_ = pixelHeight;
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
  font->ascent_ = ascent * scale;
  // TrueType gives the descent as a negative number below the baseline; it is stored as a positive
  // distance.
  font->descent_ = -descent * scale;
  font->lineGap_ = gap * scale;
  // Rows bottom to top, so v runs up as in every texture.
  font->atlas_.width = atlasSize;
  font->atlas_.height = atlasSize;
  font->atlas_.alpha.resize(static_cast<size_t>(atlasSize) * atlasSize);
  const size_t row = static_cast<size_t>(atlasSize);
  for (int y = 0; y < atlasSize; ++y)
    std::copy_n(&bitmap[static_cast<size_t>(y) * row], row,
                &font->atlas_.alpha[static_cast<size_t>(atlasSize - 1 - y) * row]);
  const float inv = 1.0f / atlasSize;
  for (size_t ri = 0; ri < std::size(kRanges); ++ri) {
    for (int i = 0; i < kRanges[ri].count; ++i) {
      const stbtt_packedchar& pc = chars[ri][static_cast<size_t>(i)];
      Glyph g;
      g.x0 = pc.xoff;
      g.x1 = pc.xoff2;
      // The packer's offsets run down from the baseline, so they are negated and swapped: yoff -10
      // and yoff2 2 become y0 = -2 and y1 = 10.
      g.y0 = -pc.yoff2;
      g.y1 = -pc.yoff;
      g.u0 = pc.x0 * inv;
      g.u1 = pc.x1 * inv;
      // v is mirrored to match the flipped rows: a box from row 0 to 64 in a 256 atlas gets v0 =
      // 0.75 and v1 = 1.
      g.v0 = 1.0f - pc.y1 * inv;
      g.v1 = 1.0f - pc.y0 * inv;
      g.advance = pc.xadvance;
      char32_t cp = static_cast<char32_t>(kRanges[ri].first + i);
      // A glyph the font lacks packs as an empty box with no advance: leave it out.
      if (g.advance <= 0 && cp != U' ') continue;
      font->glyphs_[cp] = g;
    }
  }
  return font;
}

namespace {
// Must stay in ascending order: Default takes the last entry as the largest, and DefaultFor takes
// the first that is big enough.
constexpr float kPackedSizes[] = {20, 32, 48};

// Loads each weight and size at most once. The lock is held during the load, so a second thread
// asking meanwhile waits for the result.
std::shared_ptr<const Font> Packed(bool bold, int sizeIndex) {
  static std::mutex mutex;
  static std::shared_ptr<const Font> fonts[2][std::size(kPackedSizes)];
  static bool tried[2][std::size(kPackedSizes)] = {};
  std::lock_guard<std::mutex> lock(mutex);
  int b = bold ? 1 : 0;
  if (!tried[b][sizeIndex]) {
    // Marked before loading, so a failed load is remembered as null and the file is not read and
    // logged again on every call.
    tried[b][sizeIndex] = true;
    fonts[b][sizeIndex] = Font::Load(bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                                          : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                     kPackedSizes[sizeIndex]);
  }
  return fonts[b][sizeIndex];
}
}  // namespace

std::shared_ptr<const Font> Font::Default(bool bold) {
  return Packed(bold, static_cast<int>(std::size(kPackedSizes)) - 1);
}

// With the 1.15 margin, sizes up to 23 use the 20 pixel font, up to 36.8 the 32 and up to 55.2 the
// 48. Larger text stretches the 48. If a size failed to load, the next larger one is tried.
std::shared_ptr<const Font> Font::DefaultFor(bool bold, float pixelSize) {
  // The smallest packed size not much below the drawn size: glyphs are shrunk, rarely grown.
  for (int i = 0; i < static_cast<int>(std::size(kPackedSizes)); ++i)
    if (pixelSize <= kPackedSizes[i] * 1.15f)
      if (auto f = Packed(bold, i)) return f;
  return Default(bold);
}

// The pointer leads into the font's own table, so the caller must keep the font alive while using
// it.
const Glyph* Font::Find(char32_t cp) const {
  auto it = glyphs_.find(cp);
  return it == glyphs_.end() ? nullptr : &it->second;
}

// Adds up advances without kerning, scaled from the packed height: a font packed at 20 and drawn
// at 10 halves each advance.
float Font::LineWidth(std::u32string_view text, float size) const {
  float scale = size / pixelHeight_, w = 0;
  for (char32_t c : text)
    if (const Glyph* g = Find(c)) w += g->advance * scale;
  return w;
}

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start one.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    bool valid = len > 0 && i + len <= s.size();
    // Keeps the payload bits of the lead byte; each following byte adds six more. C3 A9 gives 3,
    // then 3 * 64 + 0x29 = 0xE9.
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; valid && k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc >> 6) != 2) valid = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!valid) {
      // A malformed byte becomes the code point of the same value and decoding resumes at the next
      // byte, so bad input neither stops the loop nor swallows the text after it.
      out.push_back(c);
      ++i;
    } else {
      out.push_back(cp);
      i += static_cast<size_t>(len);
    }
  }
  return out;
}

namespace {

// Breaks text into lines: at newlines, and at spaces where a line would pass `maxWidth`.
std::vector<std::u32string> BreakLines(const Font& font, const std::u32string& text, float size,
                                       bool wrap, float maxWidth) {
  std::vector<std::u32string> lines;
  std::u32string line;
  size_t start = 0;
  // The <= lets empty text yield one empty line and a final newline yield an empty last line.
  // Callers rely on at least one line when they compute size() - 1.
  while (start <= text.size()) {
    size_t nl = text.find(U'\n', start);
    std::u32string para =
        text.substr(start, nl == std::u32string::npos ? std::u32string::npos : nl - start);
    if (!wrap) {
      lines.push_back(para);
    } else {
      line.clear();
      size_t i = 0;
      while (i < para.size()) {
        size_t sp = para.find(U' ', i);
        size_t end = sp == std::u32string::npos ? para.size() : sp;
        std::u32string word = para.substr(i, end - i);
        std::u32string candidate = line.empty() ? word : line + U' ' + word;
        // A word that is too wide by itself stays whole on its own line, since only a line that
        // already holds something is broken. The 0.01 absorbs float rounding.
        if (!line.empty() && font.LineWidth(candidate, size) > maxWidth + 0.01f) {
          lines.push_back(line);
          line = word;
        } else {
          line = candidate;
        }
        i = end + 1;
      }
      lines.push_back(line);
    }
    if (nl == std::u32string::npos) break;
    start = nl + 1;
  }
  return lines;
}

bool Fits(const Font& font, const std::u32string& text, float size, const TextLayoutSettings& s) {
  auto lines = BreakLines(font, text, size, s.wrap, s.rectSize.x);
  float lh = font.lineHeight() * size / font.pixelHeight() * s.lineSpacing;
  if (lines.size() * lh > s.rectSize.y + 0.01f) return false;
  // Widths are checked even when wrapping, because a single long word can still stick out of the
  // box.
  for (auto& l : lines)
    if (font.LineWidth(l, size) > s.rectSize.x + 0.01f) return false;
  return true;
}

}  // namespace

TextLayout LayoutText(const Font& font, std::string_view utf8, const TextLayoutSettings& s) {
  TextLayout out;
  std::u32string text = DecodeUtf8(utf8);
  float size = s.fontSize;
  if (s.bestFit) {
    // The largest whole size in [minSize, maxSize] that fits the box.
    int lo = static_cast<int>(std::max(1.0f, s.minSize)), hi = static_cast<int>(s.maxSize);
    // If no size fits, the minimum stays in force and the text overflows.
    size = static_cast<float>(lo);
    while (lo <= hi) {
      // Binary search: with 10 to 40 it tries 25 first, then 33 if that fits or 17 if not. It
      // counts on smaller sizes fitting whenever a larger one does.
      int mid = (lo + hi) / 2;
      if (Fits(font, text, static_cast<float>(mid), s)) {
        size = static_cast<float>(mid);
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
  }
  out.fontSize = size;
  const float scale = size / font.pixelHeight();
  const float lineHeight = font.lineHeight() * scale * s.lineSpacing;
  auto lines = BreakLines(font, text, size, s.wrap, s.rectSize.x);
  out.lines = static_cast<int>(lines.size());
  // The ascent of the first line and the line height of the rest; descent below the last.
  float total = (font.ascent() + font.descent()) * scale + (lines.size() - 1) * lineHeight;
  // The upper edge of the text block, measured from the bottom of the box. For a box 100 high and
  // text 40 high, Top gives 100, Middle 70 (text from 70 down to 30) and Bottom 40.
  float top = s.rectSize.y;
  if (s.vAlign == TextVAlign::Middle) top = (s.rectSize.y + total) * 0.5f;
  if (s.vAlign == TextVAlign::Bottom) top = total;
  float baseline = top - font.ascent() * scale;
  float widest = 0;
  for (const auto& line : lines) {
    float w = font.LineWidth(line, size);
    widest = std::max(widest, w);
    float x = 0;
    if (s.hAlign == TextHAlign::Center) x = (s.rectSize.x - w) * 0.5f;
    if (s.hAlign == TextHAlign::Right) x = s.rectSize.x - w;
    for (char32_t c : line) {
      const Glyph* g = font.Find(c);
      if (!g) g = font.Find(U'?');
      if (!g) continue;
      // Glyphs without width, such as the space, produce no quad but still move the pen.
      if (g->x1 > g->x0) {
        PlacedGlyph pg;
        pg.p0 = {x + g->x0 * scale, baseline + g->y0 * scale};
        pg.p1 = {x + g->x1 * scale, baseline + g->y1 * scale};
        pg.uv0 = {g->u0, g->v0};
        pg.uv1 = {g->u1, g->v1};
        out.glyphs.push_back(pg);
      }
      x += g->advance * scale;
    }
    baseline -= lineHeight;
  }
  out.size = {widest, total};
  return out;
}

// Measures without wrapping, so the maximum width passed as 0 is not used. The height follows the
// same formula as LayoutText with a line spacing of 1; empty text has no width but the height of
// one line.
Vector2 PreferredTextSize(const Font& font, std::string_view utf8, float fontSize) {
  std::u32string text = DecodeUtf8(utf8);
  auto lines = BreakLines(font, text, fontSize, false, 0);
  float scale = fontSize / font.pixelHeight(), w = 0;
  for (auto& l : lines) w = std::max(w, font.LineWidth(l, fontSize));
  float h =
      (font.ascent() + font.descent()) * scale + (lines.size() - 1) * font.lineHeight() * scale;
  return {w, h};
}

}  // namespace engine
