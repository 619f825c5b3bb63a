// The OpenGL 3.3 renderer: an engine system in the Render phase that draws the
// world's cameras (meshes, effects, camera-mode canvases), then the overlay
// canvases, into the game viewport of the window. Game code never sees it; it
// reads only the render model (meshes, materials, cameras, lights, UI).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/sdl_gl/game_viewport.h"
#include "platform/engine/image.h"
#include "platform/engine/world.h"

namespace engine {

struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  int meshRenderers = 0;
  uint64_t meshUploads = 0;     // since start
  uint64_t textureUploads = 0;  // since start
};

class GlRenderer : public System {
 public:
  static constexpr SystemPhase kPhase = SystemPhase::Render;

  GlRenderer();
  ~GlRenderer() override;

  // Compiles the shaders and loads the fonts; needs a current GL 3.3 core context.
  bool Initialize();
  bool ready() const;
  // Frees every GL object while the context is still current; Initialize again to reuse.
  void Shutdown();
  // The drawable's size and where the game sits in it (see GameViewport).
  void SetTarget(int drawableWidth, int drawableHeight, const GameViewport& viewport);
  const GameViewport& viewport() const;

  void Tick(World& world) override;  // renders a frame once initialised (and drawing each frame)
  // False: frames are drawn only when Render is called, as for pictures of
  // chosen moments, whose state does not depend on what was drawn before.
  bool drawEachFrame = true;
  void Render(World& world);
  // After the swap: marks the frame's end for the GPU and waits for the frame
  // two before it, so at most two frames are ever queued in the driver (a
  // software rasteriser that falls behind would otherwise queue without end).
  void EndFrame();

  // The game viewport's pixels as they are now (read before the swap), rows
  // bottom to top like every engine::Image.
  bool ReadPixels(Image& out) const;
  // Writes the game viewport as a PNG; false (and a log line) when it cannot.
  bool Screenshot(const std::string& path) const;

  // Lines shown in a corner over everything (the F3 frame statistics); empty hides it.
  void SetOverlayLines(std::vector<std::string> lines);
  const RenderStats& stats() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
