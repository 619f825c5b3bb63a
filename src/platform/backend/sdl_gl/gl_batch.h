// Batches of textured, coloured triangles drawn in one call per texture and
// blend mode: UI images and text, particles, lines and trails, the overlay.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/backend/sdl_gl/gl_common.h"
#include "platform/backend/sdl_gl/gl_program.h"
#include "platform/backend/sdl_gl/render_frame.h"
#include "platform/engine/math.h"

namespace engine {

struct BatchVertex {
  float x, y, z;
  float u, v;
  uint8_t r, g, b, a;
};

class GlBatch {
 public:
  ~GlBatch();
  bool Initialize();
  // Starts a run with this projection; depth test on for world-space effects.
  void Begin(const Matrix4x4& viewProj, bool depthTest);
  // Switches texture or blend (flushing what is queued when they change).
  void SetState(GLuint texture, bool alphaOnly, BatchBlend blend);
  void AddQuad(const BatchVertex& a, const BatchVertex& b, const BatchVertex& c,
               const BatchVertex& d);  // a b c d counter-clockwise
  void AddTriangle(const BatchVertex& a, const BatchVertex& b, const BatchVertex& c);
  void Flush();
  void End() { Flush(); }
  int drawCalls() const { return drawCalls_; }
  void ResetStats() { drawCalls_ = 0; }

  static BatchVertex Vertex(Vector3 p, Vector2 uv, const Color& c);

 private:
  GlProgram program_;
  GLuint vao_ = 0, vbo_ = 0;
  std::vector<BatchVertex> vertices_;
  GLuint texture_ = 0;
  bool alphaOnly_ = false;
  BatchBlend blend_ = BatchBlend::Alpha;
  int drawCalls_ = 0;
  size_t capacity_ = 0;
};

}  // namespace engine
