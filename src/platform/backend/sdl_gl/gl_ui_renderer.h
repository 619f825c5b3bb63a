// Draws a draw list's UI canvases (overlay, camera and world mode) and the
// debug overlay text through the sprite batch; packs sprites into its atlas
// and lays texts out as they come.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backend/sdl_gl/game_viewport.h"
#include "platform/backend/sdl_gl/gl_batch.h"
#include "platform/backend/sdl_gl/gl_resources.h"
#include "platform/backend/sdl_gl/render_frame.h"
#include "platform/backend/sdl_gl/ui_geometry.h"
#include "platform/engine/render/font.h"
#include "platform/engine/render/sprite_atlas.h"

namespace engine {

class GlUiRenderer {
 public:
  bool Initialize(GlBatch& batch, GlTextureCache& textures);
  void BeginFrame();
  // Canvases in camera or world mode that this camera projects, after its meshes.
  void DrawCameraCanvases(const RenderFrame& frame, const CameraPass& pass);
  // Overlay canvases over everything, in sort order.
  void DrawOverlayCanvases(const RenderFrame& frame, const GameViewport& viewport);
  // Plain lines of text in the top left corner on a dark box.
  void DrawOverlayText(const std::vector<std::string>& lines, const GameViewport& viewport);

  // Draws laid-out text with its box's bottom-left corner at `origin` (pixels).
  void DrawText(const Font& font, const TextLayout& layout, Vector2 origin, const Color& color,
                float z = 0);

 private:
  void DrawGroup(const RenderFrame& frame, const UiGroup& group);
  void DrawGraphic(const RenderFrame& frame, const UiDraw& d);
  void DrawImage(const UiDraw& d, Vector2 offset, const Color& color);
  // The texture of an atlas page, with every sprite packed so far copied in.
  GLuint AtlasPage(int page);
  void DrawTextGraphic(const UiDraw& d, Vector2 offset, const Color& color);
  void AddLocal(const std::vector<UiVertex>& tris, const Matrix4x4& m, Vector2 offset,
                const Color& color);

  GlBatch* batch_ = nullptr;
  GlTextureCache* textures_ = nullptr;
  FontPtr regular_, bold_;
  SpriteAtlas atlas_;
  std::vector<GLuint> pageTextures_;  // one per atlas page, owned by the texture cache
  std::vector<UiVertex> scratch_;
  std::vector<std::pair<Vector2, Color>> effects_;
  // The last layout of each text, reused while its words, font and box stay the
  // same (outlines draw the same layout five times a frame).
  struct CachedLayout {
    std::string text;
    FontPtr font;
    TextLayoutSettings settings;
    TextLayout layout;
    int64_t usedFrame = 0;
  };
  const TextLayout& Layout(uintptr_t key, const FontPtr& font, const std::string& text,
                           const TextLayoutSettings& settings);
  std::unordered_map<uintptr_t, CachedLayout> layouts_;
  int64_t frame_ = 0;
};

}  // namespace engine
