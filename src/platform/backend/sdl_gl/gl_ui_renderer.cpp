#include "platform/backend/sdl_gl/gl_ui_renderer.h"

#include "platform/engine/render/camera.h"

namespace engine {

bool GlUiRenderer::Initialize(GlBatch& batch, GlTextureCache& textures) {
  batch_ = &batch;
  textures_ = &textures;
  regular_ = Font::Default(false);
  bold_ = Font::Default(true);
  return true;
}

void GlUiRenderer::DrawCameraCanvases(World&, Camera&, const GameViewport&) {}
void GlUiRenderer::DrawOverlayCanvases(World&, const GameViewport&) {}
void GlUiRenderer::DrawEffects(World&, Camera&, const Matrix4x4&) {}

void GlUiRenderer::DrawText(const Font& font, const TextLayout& layout, Vector2 origin,
                            const Color& color, float z) {
  GLuint tex = textures_->GetImage(font.atlas(), true, false, true);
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
  float lh = regular_->lineHeight() * size / regular_->pixelHeight();
  float width = 0;
  for (auto& l : lines) width = std::max(width, PreferredTextSize(*regular_, l, size).x);
  float height = lh * lines.size();
  float vw = static_cast<float>(viewport.width), vh = static_cast<float>(viewport.height);
  batch_->Begin(glm::ortho(0.0f, vw, 0.0f, vh, -1.0f, 1.0f), false);
  Color box(0, 0, 0, 0.6f);
  float x0 = pad, y1 = vh - pad, x1 = x0 + width + 2 * pad, y0 = y1 - height - 2 * pad;
  batch_->SetState(textures_->white(), false, BatchBlend::Alpha);
  batch_->AddQuad(GlBatch::Vertex({x0, y0, 0}, {0, 0}, box), GlBatch::Vertex({x1, y0, 0}, {1, 0}, box),
                  GlBatch::Vertex({x1, y1, 0}, {1, 1}, box), GlBatch::Vertex({x0, y1, 0}, {0, 1}, box));
  TextLayoutSettings s;
  s.fontSize = size;
  s.wrap = false;
  s.rectSize = {width, height};
  std::string joined;
  for (size_t i = 0; i < lines.size(); ++i) joined += (i ? "\n" : "") + lines[i];
  TextLayout layout = LayoutText(*regular_, joined, s);
  DrawText(*regular_, layout, {x0 + pad, y0 + pad}, Color(1, 1, 0.85f, 1));
  batch_->End();
}

}  // namespace engine
