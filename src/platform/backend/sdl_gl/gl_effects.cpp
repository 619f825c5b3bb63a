/*
 * Turns a camera pass's effect entries into triangles in a batch it borrows. Initialize stores the
 * batch and the texture cache and has to run before the other methods, which use both pointers
 * unchecked. Draw opens one batch run per pass, walks the entries in list order and sends each to
 * the quad or the strip path; both find their slice of the frame's shared arrays by the entry's
 * first and count. The two sorting vectors are scratch, kept between calls to reuse their memory.
 */
#include "platform/backend/sdl_gl/gl_effects.h"

#include <algorithm>
#include <numeric>

#include "platform/engine/render/vector_canvas.h"

namespace engine {

bool GlEffectsRenderer::Initialize(GlBatch& batch, GlTextureCache& textures) {
  batch_ = &batch;
  textures_ = &textures;
  // A radius of 31 about (32, 32) spans 1 to 63, so the spot stays a pixel clear of the image
  // edge, and its alpha has faded to 0 at the rim.
  VectorCanvas dot(64, 64);
  dot.FillCircle({32, 32}, 31, Paint::Radial({32, 32}, 31, Color(1, 1, 1, 1), Color(1, 1, 1, 0)));
  softDot_ = dot.TakeImage();
  return true;
}

void GlEffectsRenderer::WarmUp() {
  // A software GL compiles a program for each texture and blend state the first
  // time it draws with it (80 ms on this path for the particles' mipmapped dot):
  // draw each once now, a pixel's worth, so the first flame on screen does not
  // stutter. Drawn before a frame, which then clears the picture.
  GLuint dotTexture = textures_->GetImage(softDot_, true, false, true);
  for (BatchBlend blend : {BatchBlend::Alpha, BatchBlend::Additive}) {
    batch_->Begin(Matrix4x4(1.0f), true);
    batch_->SetState(dotTexture, false, blend);
    Color c(1, 1, 1, 0.5f);
    // With an identity matrix these are clip coordinates: legs of 0.01 in a range of 2 cover 1/200
    // of the target, in its lower left corner.
    batch_->AddTriangle(GlBatch::Vertex({-1, -1, 0.5f}, {0, 0}, c),
                        GlBatch::Vertex({-0.99f, -1, 0.5f}, {1, 0}, c),
                        GlBatch::Vertex({-1, -0.99f, 0.5f}, {0, 1}, c));
    batch_->End();
  }
  glDisable(GL_DEPTH_TEST);
}

void GlEffectsRenderer::Draw(const RenderFrame& frame, const CameraPass& pass) {
  if (pass.effects.empty()) return;
  batch_->Begin(pass.viewProj, true);
  for (const EffectDraw& e : pass.effects) {
    if (e.particles)
      DrawParticles(frame, e, pass);
    else
      DrawStrip(frame, e);
  }
  batch_->End();
  glDisable(GL_DEPTH_TEST);
}

void GlEffectsRenderer::DrawParticles(const RenderFrame& frame, const EffectDraw& e,
                                      const CameraPass& pass) {
  // Id 0, or an id for which the cache returns 0, falls back to the soft dot.
  GLuint texture = e.texture ? textures_->Get(e.texture) : 0;
  if (!texture) texture = textures_->GetImage(softDot_, true, false, true);
  batch_->SetState(texture, false, e.blend);
  const ParticleQuad* particles = frame.particles.data() + e.first;
  const int count = static_cast<int>(e.count);
  order_.resize(e.count);
  std::iota(order_.begin(), order_.end(), 0);
  if (e.blend == BatchBlend::Alpha) {
    // Alpha blending needs far particles first; additive does not care.
    distances_.resize(e.count);
    // Distances are indexed by particle and only order_ is permuted: distances 2, 5, 3 give the
    // order 1, 2, 0.
    for (int i = 0; i < count; ++i) distances_[i] = glm::length(particles[i].centre - pass.eye);
    std::stable_sort(order_.begin(), order_.end(),
                     [&](int a, int b) { return distances_[a] > distances_[b]; });
  }
  const Vector3 right = pass.right, up = pass.up;
  for (int i : order_) {
    const ParticleQuad& p = particles[i];
    float half = p.half;
    if (half <= 0) continue;
    Color c = p.color * e.tint;
    float a = p.rotation * Mathf::Deg2Rad;
    // Turns the camera's axes within its own plane, so the quad keeps facing the camera; at 90
    // degrees r points along up and u along minus right.
    Vector3 r = (right * std::cos(a) + up * std::sin(a)) * half;
    Vector3 u = (up * std::cos(a) - right * std::sin(a)) * half;
    const Vector3 centre = p.centre;
    batch_->AddQuad(
        GlBatch::Vertex(centre - r - u, {0, 0}, c), GlBatch::Vertex(centre + r - u, {1, 0}, c),
        GlBatch::Vertex(centre + r + u, {1, 1}, c), GlBatch::Vertex(centre - r + u, {0, 1}, c));
  }
}

void GlEffectsRenderer::DrawStrip(const RenderFrame& frame, const EffectDraw& e) {
  if (e.count < 4) return;
  GLuint texture = e.texture ? textures_->Get(e.texture) : 0;
  batch_->SetState(texture ? texture : textures_->white(), false, e.blend);
  const StripVertex* strip = frame.strips.data() + e.first;
  const Color tint = e.tint;
  // Vertices come in left and right pairs and neighbouring quads share a pair: 6 vertices give
  // quads at 0 and 2. A leftover odd vertex is ignored.
  for (size_t i = 0; i + 3 < e.count; i += 2) {
    const StripVertex &l0 = strip[i], &r0 = strip[i + 1], &l1 = strip[i + 2], &r1 = strip[i + 3];
    // Goes round the quad (l0, r0, r1, l1), since the stored zigzag order would cross its edges.
    batch_->AddQuad(GlBatch::Vertex(l0.position, l0.uv, l0.color * tint),
                    GlBatch::Vertex(r0.position, r0.uv, r0.color * tint),
                    GlBatch::Vertex(r1.position, r1.uv, r1.color * tint),
                    GlBatch::Vertex(l1.position, l1.uv, l1.color * tint));
  }
}

}  // namespace engine
