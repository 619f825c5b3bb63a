#include "platform/backend/sdl_gl/gl_ui_renderer.h"

#include "platform/engine/game_object.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/text.h"

namespace engine {

namespace {

TextHAlign HAlign(ui::TextAnchor a) {
  int i = static_cast<int>(a) % 3;
  return i == 0 ? TextHAlign::Left : i == 1 ? TextHAlign::Center : TextHAlign::Right;
}

TextVAlign VAlign(ui::TextAnchor a) {
  int i = static_cast<int>(a) / 3;
  return i == 0 ? TextVAlign::Top : i == 1 ? TextVAlign::Middle : TextVAlign::Bottom;
}

// Rich-text tags (<b>, <color=...>, <size=...>, </...>) are left out of the drawn text.
std::string StripTags(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '<') {
      size_t end = s.find('>', i);
      std::string_view tag(s.data() + i + 1, end == std::string::npos ? 0 : end - i - 1);
      if (!tag.empty() && tag[0] == '/') tag.remove_prefix(1);
      bool known = tag.starts_with("b") || tag.starts_with("i") || tag.starts_with("color") ||
                   tag.starts_with("size");
      if (end != std::string::npos && known) {
        i = end;
        continue;
      }
    }
    out.push_back(s[i]);
  }
  return out;
}

}  // namespace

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

static bool SameSettings(const TextLayoutSettings& a, const TextLayoutSettings& b) {
  return a.fontSize == b.fontSize && a.rectSize == b.rectSize && a.hAlign == b.hAlign &&
         a.vAlign == b.vAlign && a.wrap == b.wrap && a.lineSpacing == b.lineSpacing &&
         a.bestFit == b.bestFit && a.minSize == b.minSize && a.maxSize == b.maxSize;
}

const TextLayout& GlUiRenderer::Layout(const ui::Text& key, const Font& font,
                                       const std::string& text,
                                       const TextLayoutSettings& settings) {
  CachedLayout& c = layouts_[&key];
  if (c.font != &font || c.text != text || !SameSettings(c.settings, settings)) {
    c.font = &font;
    c.text = text;
    c.settings = settings;
    c.layout = LayoutText(font, text, settings);
  }
  c.usedFrame = frame_;
  return c.layout;
}

void GlUiRenderer::BeginFrame(World& world) {
  // Layouts of texts not drawn for a while go (their texts may be gone).
  if (++frame_ % 300 == 0)
    std::erase_if(layouts_, [&](const auto& kv) { return kv.second.usedFrame < frame_ - 300; });
  groups_.clear();
  if (auto* canvases = world.FindSystem<ui::CanvasSystem>()) groups_ = canvases->DrawList(world);
}

void GlUiRenderer::DrawCameraCanvases(World&, Camera& camera, const Matrix4x4& viewProj) {
  bool begun = false;
  for (const auto& group : groups_) {
    if (group.overlay) continue;
    // A world-space canvas is an object of the world: every camera that shows
    // its layer draws it (its worldCamera only casts the pointer's rays). A
    // camera canvas belongs to its one camera.
    bool worldSpace = group.canvas->rootCanvas()->renderMode == ui::RenderMode::WorldSpace;
    if (!worldSpace && group.canvas->ProjectingCamera() != &camera) continue;
    if (!(camera.cullingMask >> (group.canvas->gameObject()->layer() & 31) & 1u)) continue;
    if (!begun) {
      // World-space canvases sit among the meshes; camera canvases lie over them.
      batch_->Begin(viewProj, false);
      begun = true;
    }
    batch_->Flush();
    if (worldSpace)
      glEnable(GL_DEPTH_TEST);
    else
      glDisable(GL_DEPTH_TEST);
    DrawGroup(group);
  }
  if (begun) batch_->End();
  glDisable(GL_DEPTH_TEST);
}

void GlUiRenderer::DrawOverlayCanvases(World&, const GameViewport& viewport) {
  bool begun = false;
  for (const auto& group : groups_) {
    if (!group.overlay) continue;
    if (!begun) {
      // An overlay canvas's world units are screen pixels.
      batch_->Begin(glm::ortho(0.0f, static_cast<float>(viewport.width), 0.0f,
                               static_cast<float>(viewport.height), -10000.0f, 10000.0f),
                    false);
      begun = true;
    }
    DrawGroup(group);
  }
  if (begun) batch_->End();
}

void GlUiRenderer::DrawGroup(const ui::CanvasDrawGroup& group) {
  for (ui::Graphic* g : group.graphics)
    if (g && g->isActiveAndEnabled()) DrawGraphic(*g);
}

void GlUiRenderer::DrawGraphic(ui::Graphic& g) {
  Color color = g.DrawColor();
  if (color.a <= 0.001f) return;
  const Matrix4x4 m = g.transform().localToWorldMatrix();
  auto* image = dynamic_cast<ui::Image*>(&g);
  auto* text = image ? nullptr : dynamic_cast<ui::Text*>(&g);
  if (!image && !text) return;
  // Shadows and outlines first, under the graphic.
  effects_.clear();
  for (ui::Shadow* s : g.gameObject()->GetComponents<ui::Shadow>()) {
    if (!s->enabled()) continue;
    Color c = s->effectColor;
    if (s->useGraphicAlpha) c.a *= color.a;
    Vector2 d = s->effectDistance;
    if (dynamic_cast<ui::Outline*>(s)) {
      for (Vector2 k :
           {Vector2(d.x, d.y), Vector2(-d.x, d.y), Vector2(d.x, -d.y), Vector2(-d.x, -d.y)})
        effects_.push_back({k, c});
    } else {
      effects_.push_back({d, c});
    }
  }
  for (const auto& [offset, c] : effects_) {
    if (image) DrawImage(*image, m, offset, c);
    if (text) DrawTextGraphic(*text, m, offset, c);
  }
  if (image) DrawImage(*image, m, {0, 0}, color);
  if (text) DrawTextGraphic(*text, m, {0, 0}, color);
}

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

void GlUiRenderer::DrawImage(ui::Image& image, const Matrix4x4& m, Vector2 offset,
                             const Color& color) {
  UiImageShape shape;
  shape.rect = image.DrawRect();
  shape.type = image.type;
  shape.fillMethod = image.fillMethod;
  shape.fillOrigin = image.fillOrigin;
  shape.fillClockwise = image.fillClockwise;
  shape.fillAmount = image.fillAmount();
  GLuint texture = textures_->white();
  if (image.sprite && !image.sprite->empty()) {
    AtlasRegion region = atlas_.Find(image.sprite);
    if (region.page >= 0) {
      texture = AtlasPage(region.page);
      shape.uv0 = region.uv0;
      shape.uv1 = region.uv1;
    }
    const Sprite& sp = *image.sprite;
    shape.border = sp.border;
    shape.spritePixels = {static_cast<float>(sp.width()), static_cast<float>(sp.height())};
    // Borders keep their sprite size in canvas units at the canvas's reference density.
    float reference = 100;
    if (ui::Canvas* c = image.canvas())
      if (auto* scaler = c->rootCanvas()->GetComponent<ui::CanvasScaler>())
        reference = scaler->referencePixelsPerUnit;
    float k = reference / (sp.pixelsPerUnit > 0 ? sp.pixelsPerUnit : 100.0f);
    shape.borderUnits = sp.border * k;
  }
  scratch_.clear();
  BuildImageTriangles(shape, scratch_);
  if (scratch_.empty()) return;
  batch_->SetState(texture, false, BatchBlend::Alpha);
  AddLocal(scratch_, m, offset, color);
}

void GlUiRenderer::DrawTextGraphic(ui::Text& text, const Matrix4x4& m, Vector2 offset,
                                   const Color& color) {
  const std::string& shown = text.shown();
  if (shown.empty()) return;
  bool bold =
      text.fontStyle == ui::FontStyle::Bold || text.fontStyle == ui::FontStyle::BoldAndItalic;
  auto* rt = text.rectTransform();
  if (!rt) return;
  // The glyphs' size on the screen picks the packed size that draws them crisply.
  float pixels = text.fontSize * glm::length(Vector3(m[1]));
  if (ui::Canvas* c = text.canvas();
      c && (c->ProjectingCamera() || c->rootCanvas()->renderMode == ui::RenderMode::WorldSpace))
    pixels = text.fontSize * c->scaleFactor();
  if (text.resizeTextForBestFit) pixels = text.resizeTextMaxSize * glm::length(Vector3(m[1]));
  FontPtr chosen = Font::DefaultFor(bold, pixels);
  const Font* font = chosen ? chosen.get() : (bold && bold_ ? bold_.get() : regular_.get());
  if (!font) return;
  ui::Rect r = rt->rect();
  TextLayoutSettings s;
  s.fontSize = static_cast<float>(text.fontSize);
  s.rectSize = r.size();
  s.hAlign = HAlign(text.alignment);
  s.vAlign = VAlign(text.alignment);
  s.wrap = text.horizontalOverflow == ui::HorizontalWrapMode::Wrap;
  s.lineSpacing = text.lineSpacing;
  s.bestFit = text.resizeTextForBestFit;
  s.minSize = static_cast<float>(text.resizeTextMinSize);
  s.maxSize = static_cast<float>(text.resizeTextMaxSize);
  const TextLayout& layout =
      Layout(text, *font, text.supportRichText ? StripTags(shown) : shown, s);
  bool truncate = text.verticalOverflow == ui::VerticalWrapMode::Truncate;
  float cut = -layout.fontSize * 0.35f;  // a line whose glyphs sink below this is cut
  scratch_.clear();
  // Italic styles lean the upright glyphs (there is no oblique face loaded).
  bool italic =
      text.fontStyle == ui::FontStyle::Italic || text.fontStyle == ui::FontStyle::BoldAndItalic;
  const float lean = italic ? 0.2f : 0.0f;
  for (const PlacedGlyph& g : layout.glyphs) {
    if (truncate && g.p0.y < cut) continue;
    Vector2 a = r.min() + g.p0, b = r.min() + g.p1;
    float shift = (b.y - a.y) * lean;
    UiVertex v0{a, g.uv0}, v1{{b.x, a.y}, {g.uv1.x, g.uv0.y}}, v2{{b.x + shift, b.y}, g.uv1},
        v3{{a.x + shift, b.y}, {g.uv0.x, g.uv1.y}};
    scratch_.insert(scratch_.end(), {v0, v1, v2, v0, v2, v3});
  }
  if (scratch_.empty()) return;
  // No mipmaps: the packed size is near the drawn size, and the glyphs' horizontal
  // oversampling would pick a blurred level.
  batch_->SetState(textures_->GetAlpha(font->atlas()), false, BatchBlend::Alpha);
  AddLocal(scratch_, m, offset, color);
}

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
  float lh = font.lineHeight() * size / font.pixelHeight();
  float width = 0;
  for (auto& l : lines) width = std::max(width, PreferredTextSize(font, l, size).x);
  float height = lh * lines.size();
  float vw = static_cast<float>(viewport.width), vh = static_cast<float>(viewport.height);
  batch_->Begin(glm::ortho(0.0f, vw, 0.0f, vh, -1.0f, 1.0f), false);
  Color box(0, 0, 0, 0.6f);
  float x0 = pad, y1 = vh - pad, x1 = x0 + width + 2 * pad, y0 = y1 - height - 2 * pad;
  batch_->SetState(textures_->white(), false, BatchBlend::Alpha);
  batch_->AddQuad(
      GlBatch::Vertex({x0, y0, 0}, {0, 0}, box), GlBatch::Vertex({x1, y0, 0}, {1, 0}, box),
      GlBatch::Vertex({x1, y1, 0}, {1, 1}, box), GlBatch::Vertex({x0, y1, 0}, {0, 1}, box));
  TextLayoutSettings s;
  s.fontSize = size;
  s.wrap = false;
  s.rectSize = {width, height};
  std::string joined;
  for (size_t i = 0; i < lines.size(); ++i) joined += (i ? "\n" : "") + lines[i];
  TextLayout layout = LayoutText(font, joined, s);
  DrawText(font, layout, {x0 + pad, y0 + pad}, Color(1, 1, 0.85f, 1));
  batch_->End();
}

}  // namespace engine
