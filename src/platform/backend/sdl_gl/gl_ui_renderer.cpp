/*
 * Turns UI graphics and debug text into textured triangles for the shared batch. Each graphic is
 * built in local space in scratch_, moved by its matrix in AddLocal and queued under its texture,
 * with its shadows and outlines queued before it. Sprites are looked up in the atlas, whose new
 * pixels are copied to page textures just before use, and text layouts are cached between frames.
 * Initialize must come first, and BeginFrame once a frame so that the cache can age.
 */
#include "platform/backend/sdl_gl/gl_ui_renderer.h"

namespace engine {

namespace {

// Rich-text tags (<b>, <color=...>, <size=...>, </...>) are left out of the drawn text.
std::string StripTags(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '<') {
      size_t end = s.find('>', i);
      std::string_view tag(s.data() + i + 1, end == std::string::npos ? 0 : end - i - 1);
      // Dropping the slash lets closing tags match the same names as opening ones.
      if (!tag.empty() && tag[0] == '/') tag.remove_prefix(1);
      bool known = tag.starts_with("b") || tag.starts_with("i") || tag.starts_with("color") ||
                   tag.starts_with("size");
      if (end != std::string::npos && known) {
        // Lands on the '>', which the loop's increment then steps past.
        i = end;
        continue;
      }
    }
    out.push_back(s[i]);
  }
  return out;
}

}  // namespace

// Only pointers to the batch and the texture cache are kept, so both must outlive their use here.
bool GlUiRenderer::Initialize(GlBatch& batch, GlTextureCache& textures) {
  batch_ = &batch;
  textures_ = &textures;
  regular_ = Font::Default(false);
  bold_ = Font::Default(true);
  // Every packed size now (about 10 ms each), so no text hitches when it first shows.
  for (float size : {20.0f, 32.0f})
    for (bool bold : {false, true}) Font::DefaultFor(bold, size);
  return true;
}

// A new setting that affects the layout must be compared here too, or Layout would return a stale
// result.
static bool SameSettings(const TextLayoutSettings& a, const TextLayoutSettings& b) {
  return a.fontSize == b.fontSize && a.rectSize == b.rectSize && a.hAlign == b.hAlign &&
         a.vAlign == b.vAlign && a.wrap == b.wrap && a.lineSpacing == b.lineSpacing &&
         a.bestFit == b.bestFit && a.minSize == b.minSize && a.maxSize == b.maxSize;
}

// Lays the text out again only when its font, words or settings differ from the cached ones. The
// reference holds until BeginFrame evicts the entry or the same key is laid out with other
// content. The font must not be null.
const TextLayout& GlUiRenderer::Layout(uintptr_t key, const FontPtr& font, const std::string& text,
                                       const TextLayoutSettings& settings) {
  CachedLayout& c = layouts_[key];
  if (c.font != font || c.text != text || !SameSettings(c.settings, settings)) {
    c.font = font;
    c.text = text;
    c.settings = settings;
    c.layout = LayoutText(*font, text, settings);
  }
  // Marked on hits as well, so a text that never changes is not evicted while it is drawn.
  c.usedFrame = frame_;
  return c.layout;
}

void GlUiRenderer::BeginFrame() {
  // Layouts of texts not drawn for a while go (their texts may be gone).
  if (++frame_ % 300 == 0)
    std::erase_if(layouts_, [&](const auto& kv) { return kv.second.usedFrame < frame_ - 300; });
}

void GlUiRenderer::DrawCameraCanvases(const RenderFrame& frame, const CameraPass& pass) {
  if (pass.canvases.empty()) return;
  // World-space canvases sit among the meshes; camera canvases lie over them.
  batch_->Begin(pass.viewProj, false);
  // The batch draws with the depth state in force when it is flushed, so the previous group's
  // triangles go out before the state changes.
  for (uint32_t index : pass.canvases) {
    const UiGroup& group = frame.uiGroups[index];
    batch_->Flush();
    if (group.worldSpace)
      glEnable(GL_DEPTH_TEST);
    else
      glDisable(GL_DEPTH_TEST);
    DrawGroup(frame, group);
  }
  // Ends the batch before the depth test goes off, so that the last group is still drawn under its
  // own setting.
  batch_->End();
  glDisable(GL_DEPTH_TEST);
}

void GlUiRenderer::DrawOverlayCanvases(const RenderFrame& frame, const GameViewport& viewport) {
  if (frame.overlayCanvases.empty()) return;
  // An overlay canvas's world units are screen pixels.
  batch_->Begin(glm::ortho(0.0f, static_cast<float>(viewport.width), 0.0f,
                           static_cast<float>(viewport.height), -10000.0f, 10000.0f),
                false);
  for (uint32_t index : frame.overlayCanvases) DrawGroup(frame, frame.uiGroups[index]);
  batch_->End();
}

// Draws in list order; first 3 and count 2 give entries 3 and 4.
void GlUiRenderer::DrawGroup(const RenderFrame& frame, const UiGroup& group) {
  for (size_t i = group.first; i < group.first + group.count; ++i) DrawGraphic(frame, frame.ui[i]);
}

void GlUiRenderer::DrawGraphic(const RenderFrame& frame, const UiDraw& d) {
  // Shadows and outlines first, under the graphic.
  for (size_t i = d.firstEffect; i < d.firstEffect + d.effectCount; ++i) {
    const UiEffect& e = frame.uiEffects[i];
    if (d.text)
      DrawTextGraphic(d, e.offset, e.color);
    else
      DrawImage(d, e.offset, e.color);
  }
  if (d.text)
    DrawTextGraphic(d, {0, 0}, d.color);
  else
    DrawImage(d, {0, 0}, d.color);
}

// The offset is added before the matrix, so a shadow's shift scales and turns with its graphic.
// Only x, y and z of the result are kept, so the matrix must be affine.
void GlUiRenderer::AddLocal(const std::vector<UiVertex>& tris, const Matrix4x4& m, Vector2 offset,
                            const Color& color) {
  const BatchVertex proto = GlBatch::Vertex({0, 0, 0}, {0, 0}, color);
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    BatchVertex v[3];
    for (int k = 0; k < 3; ++k) {
      const UiVertex& u = tris[i + k];
      Vector4 p = m * Vector4(u.position.x + offset.x, u.position.y + offset.y, 0, 1);
      v[k] = proto;
      v[k].x = p.x, v[k].y = p.y, v[k].z = p.z;
      v[k].u = u.uv.x, v[k].v = u.uv.y;
    }
    batch_->AddTriangle(v[0], v[1], v[2]);
  }
}

// Call it after the atlas lookup, which may have packed a sprite or opened a page. Missing page
// textures are made first because a pending copy may target a new page.
GLuint GlUiRenderer::AtlasPage(int page) {
  while (static_cast<int>(pageTextures_.size()) < atlas_.pageCount()) {
    const int i = static_cast<int>(pageTextures_.size());
    pageTextures_.push_back(textures_->MakeBlank(atlas_.pageWidth(i), atlas_.pageHeight(i)));
  }
  std::vector<AtlasBlit> blits = atlas_.TakeBlits();
  if (!blits.empty()) {
    // The batch may still hold quads that sample the page about to change.
    batch_->Flush();
    for (const AtlasBlit& b : blits)
      textures_->Upload(pageTextures_[static_cast<size_t>(b.page)], b.x, b.y, b.pixels);
  }
  return pageTextures_[static_cast<size_t>(page)];
}

void GlUiRenderer::DrawImage(const UiDraw& d, Vector2 offset, const Color& color) {
  UiImageShape shape = d.shape;
  GLuint texture = textures_->white();
  if (d.sprite) {
    AtlasRegion region = atlas_.Find(d.sprite);
    // Without a page the graphic keeps the white texture and is drawn as a plain coloured shape.
    if (region.page >= 0) {
      texture = AtlasPage(region.page);
      shape.uv0 = region.uv0;
      shape.uv1 = region.uv1;
    }
  }
  // Clearing keeps the capacity, so most graphics need no new allocation.
  scratch_.clear();
  BuildImageTriangles(shape, scratch_);
  if (scratch_.empty()) return;
  batch_->SetState(texture, false, BatchBlend::Alpha);
  AddLocal(scratch_, d.m, offset, color);
}

void GlUiRenderer::DrawTextGraphic(const UiDraw& d, Vector2 offset, const Color& color) {
  const TextLayout& layout =
      Layout(d.layoutKey, d.font, d.richText ? StripTags(d.shown) : d.shown, d.settings);
  // Heights count up from the bottom of the box: at size 20 the limit is -7, so a glyph reaching
  // down to -8 is skipped and one at -5 is drawn.
  float cut = -layout.fontSize * 0.35f;  // a line whose glyphs sink below this is cut
  const ui::Rect& r = d.shape.rect;
  scratch_.clear();
  for (const PlacedGlyph& g : layout.glyphs) {
    if (d.truncate && g.p0.y < cut) continue;
    Vector2 a = r.min() + g.p0, b = r.min() + g.p1;
    // Slants the glyph by moving its top edge only: a height of 20 with a lean of 0.2 shifts it 4
    // to the right.
    float shift = (b.y - a.y) * d.lean;
    UiVertex v0{a, g.uv0}, v1{{b.x, a.y}, {g.uv1.x, g.uv0.y}}, v2{{b.x + shift, b.y}, g.uv1},
        v3{{a.x + shift, b.y}, {g.uv0.x, g.uv1.y}};
    scratch_.insert(scratch_.end(), {v0, v1, v2, v0, v2, v3});
  }
  if (scratch_.empty()) return;
  // No mipmaps: the packed size is near the drawn size, and the glyphs' horizontal
  // oversampling would pick a blurred level.
  batch_->SetState(textures_->GetAlpha(d.font->atlas()), false, BatchBlend::Alpha);
  AddLocal(scratch_, d.m, offset, color);
}

// Queues quads only, so the caller must have begun the batch with a projection that fits `origin`,
// and must end it.
void GlUiRenderer::DrawText(const Font& font, const TextLayout& layout, Vector2 origin,
                            const Color& color, float z) {
  GLuint tex = textures_->GetAlpha(font.atlas());
  batch_->SetState(tex, false, BatchBlend::Alpha);
  for (const PlacedGlyph& g : layout.glyphs) {
    Vector2 a = origin + g.p0, b = origin + g.p1;
    batch_->AddQuad(GlBatch::Vertex({a.x, a.y, z}, {g.uv0.x, g.uv0.y}, color),
                    GlBatch::Vertex({b.x, a.y, z}, {g.uv1.x, g.uv0.y}, color),
                    GlBatch::Vertex({b.x, b.y, z}, {g.uv1.x, g.uv1.y}, color),
                    GlBatch::Vertex({a.x, b.y, z}, {g.uv0.x, g.uv1.y}, color));
  }
}

void GlUiRenderer::DrawOverlayText(const std::vector<std::string>& lines,
                                   const GameViewport& viewport) {
  if (!regular_ || lines.empty()) return;
  const float size = 16, pad = 6;
  FontPtr small = Font::DefaultFor(false, size);
  const Font& font = small ? *small : *regular_;
  // Scales the line height from the font's packed size to the drawn one: 40 at 32 pixels becomes
  // 20 at 16.
  float lh = font.lineHeight() * size / font.pixelHeight();
  float width = 0;
  for (auto& l : lines) width = std::max(width, PreferredTextSize(font, l, size).x);
  float height = lh * lines.size();
  float vw = static_cast<float>(viewport.width), vh = static_cast<float>(viewport.height);
  batch_->Begin(glm::ortho(0.0f, vw, 0.0f, vh, -1.0f, 1.0f), false);
  Color box(0, 0, 0, 0.6f);
  // y grows upwards, so the box hangs from the top edge. With a viewport 720 high and text 60
  // high, y1 is 714 and y0 is 714 - 60 - 12 = 642, and the text starts at 648.
  float x0 = pad, y1 = vh - pad, x1 = x0 + width + 2 * pad, y0 = y1 - height - 2 * pad;
  batch_->SetState(textures_->white(), false, BatchBlend::Alpha);
  batch_->AddQuad(
      GlBatch::Vertex({x0, y0, 0}, {0, 0}, box), GlBatch::Vertex({x1, y0, 0}, {1, 0}, box),
      GlBatch::Vertex({x1, y1, 0}, {1, 1}, box), GlBatch::Vertex({x0, y1, 0}, {0, 1}, box));
  TextLayoutSettings s;
  s.fontSize = size;
  s.wrap = false;
  // The box is measured from the lines themselves, so with wrapping off each stays on one row.
  s.rectSize = {width, height};
  std::string joined;
  for (size_t i = 0; i < lines.size(); ++i) joined += (i ? "\n" : "") + lines[i];
  TextLayout layout = LayoutText(font, joined, s);
  DrawText(font, layout, {x0 + pad, y0 + pad}, Color(1, 1, 0.85f, 1));
  batch_->End();
}

}  // namespace engine
