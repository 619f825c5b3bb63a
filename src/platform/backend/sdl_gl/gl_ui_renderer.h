// Draws UI canvases (overlay, camera and world mode) and the debug overlay text
// through the sprite batch.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backend/sdl_gl/game_viewport.h"
#include "platform/backend/sdl_gl/gl_batch.h"
#include "platform/backend/sdl_gl/gl_resources.h"
#include "platform/backend/sdl_gl/ui_geometry.h"
#include "platform/engine/render/font.h"
#include "platform/engine/render/sprite_atlas.h"
#include "platform/engine/ui/canvas_system.h"
#include "platform/engine/world.h"

namespace engine {

class Camera;
namespace ui {
class Graphic;
class Image;
class Text;
}  // namespace ui

class GlUiRenderer {
 public:
  bool Initialize(GlBatch& batch, GlTextureCache& textures);
  // Reads the frame's canvases in draw order.
  void BeginFrame(World& world);
  // Canvases in camera or world mode that this camera projects, after its meshes.
  void DrawCameraCanvases(World& world, Camera& camera, const Matrix4x4& viewProj);
  // Overlay canvases over everything, in sort order.
  void DrawOverlayCanvases(World& world, const GameViewport& viewport);
  // Plain lines of text in the top left corner on a dark box.
  void DrawOverlayText(const std::vector<std::string>& lines, const GameViewport& viewport);

  // Draws laid-out text with its box's bottom-left corner at `origin` (pixels).
  void DrawText(const Font& font, const TextLayout& layout, Vector2 origin, const Color& color,
                float z = 0);

 private:
  void DrawGroup(const ui::CanvasDrawGroup& group);
  void DrawGraphic(ui::Graphic& g);
  void DrawImage(ui::Image& image, const Matrix4x4& m, Vector2 offset, const Color& color);
  // The texture of an atlas page, with every sprite packed so far copied in.
  GLuint AtlasPage(int page);
  void DrawTextGraphic(ui::Text& text, const Matrix4x4& m, Vector2 offset, const Color& color);
  void AddLocal(const std::vector<UiVertex>& tris, const Matrix4x4& m, Vector2 offset,
                const Color& color);

  GlBatch* batch_ = nullptr;
  GlTextureCache* textures_ = nullptr;
  FontPtr regular_, bold_;
  SpriteAtlas atlas_;
  std::vector<GLuint> pageTextures_;  // one per atlas page, owned by the texture cache
  std::vector<ui::CanvasDrawGroup> groups_;
  std::vector<UiVertex> scratch_;
  std::vector<std::pair<Vector2, Color>> effects_;
  // The last layout of each text, reused while its words, font and box stay the
  // same (outlines draw the same layout five times a frame).
  struct CachedLayout {
    std::string text;
    const Font* font = nullptr;
    TextLayoutSettings settings;
    TextLayout layout;
    int64_t usedFrame = 0;
  };
  const TextLayout& Layout(const ui::Text& key, const Font& font, const std::string& text,
                           const TextLayoutSettings& settings);
  std::unordered_map<const ui::Text*, CachedLayout> layouts_;
  int64_t frame_ = 0;
};

}  // namespace engine
