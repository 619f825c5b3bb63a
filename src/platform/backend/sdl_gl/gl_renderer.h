// The OpenGL 3.3 renderer: draws a frame's draw list (render_frame.h) into the
// game viewport of the window: each camera's meshes, effects and camera-mode
// canvases, then the overlay canvases. It touches GL only, never the world, so
// it runs on the thread that owns the context; Render(World&) builds the list
// and draws it on the calling thread, for tests and tools without a window loop.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/sdl_gl/frame_builder.h"
#include "platform/backend/sdl_gl/game_viewport.h"
#include "platform/backend/sdl_gl/render_frame.h"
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

class GlRenderer {
 public:
  GlRenderer();
  ~GlRenderer();

  // Compiles the shaders and loads the fonts; needs a current GL 3.3 core context.
  bool Initialize();
  bool ready() const;
  // Draws what the driver compiles on first use (the effects' states) once, so
  // the first frame that needs it does not stall; for a moment with nothing to
  // draw, after the first frame. The next frame clears what it drew.
  void WarmUp();
  // Frees every GL object while the context is still current; Initialize again to reuse.
  void Shutdown();

  // Applies the list's uploads and frees (then drops their data), and draws it.
  void Draw(RenderFrame& frame);
  // After the swap: marks the frame's end for the GPU and waits for the frame
  // two before it, so at most two frames are ever queued in the driver (a
  // software rasteriser that falls behind would otherwise queue without end).
  void EndFrame();

  // Builds the world's draw list here and draws it at once, into the target
  // that SetTarget gave, with the overlay lines SetOverlayLines gave.
  void Render(World& world);
  void SetTarget(int drawableWidth, int drawableHeight, const GameViewport& viewport);
  void SetOverlayLines(std::vector<std::string> lines);

  // The last drawn frame's game viewport as it is now (read before the swap), rows
  // bottom to top like every engine::Image.
  bool ReadPixels(Image& out) const;
  // Writes the game viewport as a PNG; false (and a log line) when it cannot.
  bool Screenshot(const std::string& path) const;

  const RenderStats& stats() const;  // of the last frame drawn

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
