// Draws the world-space effects of a camera pass: particle systems as
// camera-facing quads (alpha or additive), line renderers and trails as the
// camera-facing strips the draw list carries.
#pragma once

#include <vector>

#include "platform/backend/sdl_gl/gl_batch.h"
#include "platform/backend/sdl_gl/gl_resources.h"
#include "platform/backend/sdl_gl/render_frame.h"
#include "platform/engine/image.h"

namespace engine {

class GlEffectsRenderer {
 public:
  bool Initialize(GlBatch& batch, GlTextureCache& textures);
  // Draws each texture and blend state once, a pixel's worth, so that the
  // driver's first use of them does not stall a frame with effects.
  void WarmUp();
  void Draw(const RenderFrame& frame, const CameraPass& pass);

 private:
  void DrawParticles(const RenderFrame& frame, const EffectDraw& e, const CameraPass& pass);
  void DrawStrip(const RenderFrame& frame, const EffectDraw& e);

  GlBatch* batch_ = nullptr;
  GlTextureCache* textures_ = nullptr;
  Image softDot_;  // the default particle: a round soft spot
  std::vector<int> order_;
  std::vector<float> distances_;
};

}  // namespace engine
