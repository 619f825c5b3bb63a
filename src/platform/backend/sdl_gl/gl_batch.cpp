/*
 * Triangles gather in a CPU vector and go to the GPU in one draw when the texture, alpha-only flag
 * or blend changes, or when the run ends. Initialize needs a current GL context and comes first,
 * then Begin, then SetState ahead of the vertices it applies to, because Flush draws the whole
 * queue with the state held at that moment.
 */
#include "platform/backend/sdl_gl/gl_batch.h"

#include <cstddef>

#include "platform/engine/image.h"

namespace engine {

// Deleting GL names needs the context still current, so the batch must go before its context does.
GlBatch::~GlBatch() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
}

bool GlBatch::Initialize() {
  if (!program_.Build("sprite", shaders::kSpriteVertex, shaders::kSpriteFragment)) return false;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(BatchVertex),
                        reinterpret_cast<void*>(offsetof(BatchVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(BatchVertex),
                        reinterpret_cast<void*>(offsetof(BatchVertex, u)));
  glEnableVertexAttribArray(2);
  // GL_TRUE scales the bytes to 0..1, so 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(BatchVertex),
                        reinterpret_cast<void*>(offsetof(BatchVertex, r)));
  glBindVertexArray(0);
  vertices_.reserve(6 * 1024);
  return true;
}

BatchVertex GlBatch::Vertex(Vector3 p, Vector2 uv, const Color& c) {
  return {p.x,
          p.y,
          p.z,
          uv.x,
          uv.y,
          Image::ToByte(c.r),
          Image::ToByte(c.g),
          Image::ToByte(c.b),
          Image::ToByte(c.a)};
}

void GlBatch::Begin(const Matrix4x4& viewProj, bool depthTest) {
  // Vertices left from the previous run must be drawn before the projection and depth state change
  // under them.
  Flush();
  program_.Use();
  program_.Set("u_viewProj", viewProj);
  program_.Set("u_tex", 0);
  if (depthTest)
    glEnable(GL_DEPTH_TEST);
  else
    glDisable(GL_DEPTH_TEST);
  // Blended triangles may be hidden by depth but write none. The mask stays off after End, so a
  // later pass that writes or clears depth must turn it on again.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  texture_ = 0;
}

void GlBatch::SetState(GLuint texture, bool alphaOnly, BatchBlend blend) {
  if (texture == texture_ && alphaOnly == alphaOnly_ && blend == blend_) return;
  Flush();
  texture_ = texture;
  alphaOnly_ = alphaOnly;
  blend_ = blend;
}

void GlBatch::AddQuad(const BatchVertex& a, const BatchVertex& b, const BatchVertex& c,
                      const BatchVertex& d) {
  // Two triangles share the diagonal a-c; with no index buffer, a quad costs six vertices.
  vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
}

void GlBatch::AddTriangle(const BatchVertex& a, const BatchVertex& b, const BatchVertex& c) {
  vertices_.insert(vertices_.end(), {a, b, c});
}

void GlBatch::Flush() {
  if (vertices_.empty()) return;
  // Set again here because other code may have bound another program since Begin.
  program_.Use();
  program_.Set("u_alphaOnly", alphaOnly_ ? 1 : 0);
  program_.Set("u_additive", blend_ == BatchBlend::Additive ? 1 : 0);
  // Colours are straight alpha; additive premultiplies in the shader.
  if (blend_ == BatchBlend::Additive)
    glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
  else
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // A vertex is 24 bytes, so 100 quads take 100 * 6 * 24 = 14400 bytes; as a first flush that
  // makes capacity_ 28800, and smaller flushes keep that size.
  size_t bytes = vertices_.size() * sizeof(BatchVertex);
  // Orphan the buffer each flush so the driver need not wait for the last draw.
  if (bytes > capacity_) capacity_ = bytes * 2;
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  ++drawCalls_;
  vertices_.clear();
}

}  // namespace engine
