// Draws what the sprite batch draws: UI canvases (overlay and camera mode),
// world-space effects (particles, lines, trails) and the debug overlay text.
#pragma once

#include <string>
#include <vector>

#include "platform/backend/sdl_gl/game_viewport.h"
#include "platform/backend/sdl_gl/gl_batch.h"
#include "platform/backend/sdl_gl/gl_resources.h"
#include "platform/engine/render/font.h"
#include "platform/engine/world.h"

namespace engine {

class Camera;

class GlUiRenderer {
 public:
  bool Initialize(GlBatch& batch, GlTextureCache& textures);
  // Canvases in camera mode attached to this camera, after its meshes.
  void DrawCameraCanvases(World& world, Camera& camera, const GameViewport& viewport);
  // Overlay canvases over everything, in sort order.
  void DrawOverlayCanvases(World& world, const GameViewport& viewport);
  // Particles, line renderers and trails seen by this camera.
  void DrawEffects(World& world, Camera& camera, const Matrix4x4& viewProj);
  // Plain lines of text in the top left corner on a dark box.
  void DrawOverlayText(const std::vector<std::string>& lines, const GameViewport& viewport);

  // Draws laid-out text with its box's bottom-left corner at `origin` (pixels).
  void DrawText(const Font& font, const TextLayout& layout, Vector2 origin, const Color& color,
                float z = 0);

 private:
  GlBatch* batch_ = nullptr;
  GlTextureCache* textures_ = nullptr;
  FontPtr regular_, bold_;
};

}  // namespace engine
