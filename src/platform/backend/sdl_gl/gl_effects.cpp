/*
 * Gathers the particle systems, lines and trails that pass a camera's culling mask, sorts them far
 * to near and feeds them as quads into one shared batch. Initialize has to run before Draw, since
 * it stores the batch and texture cache pointers and paints the fallback dot. Draw sorts whole
 * effects by the distance of their transforms; DrawParticles then sorts within one system when its
 * blending depends on order. The sort list and the particle order are members, so their storage is
 * reused from frame to frame.
 */
#include "platform/backend/sdl_gl/gl_effects.h"

#include <algorithm>
#include <numeric>

#include "platform/engine/fx/fx.h"
#include "platform/engine/game_object.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/vector_canvas.h"

namespace engine {

namespace {
// The shift binds tighter than &, so the layer's bit moves down to bit 0 and is tested there:
// layer 5 passes with a mask of 0x20. The & 31 keeps the shift count between 0 and 31.
bool Sees(const Camera& camera, const Component& c) {
  return camera.cullingMask >> (c.gameObject()->layer() & 31) & 1u;
}
BatchBlend BlendOf(const Material* m) {
  return m && m->kind == ShaderKind::Additive ? BatchBlend::Additive : BatchBlend::Alpha;
}
}  // namespace

bool GlEffectsRenderer::Initialize(GlBatch& batch, GlTextureCache& textures) {
  batch_ = &batch;
  textures_ = &textures;
  VectorCanvas dot(64, 64);
  // Radius 31 around the centre at 32 stays a pixel inside the 64-pixel picture. The dot is white,
  // so tints colour it freely.
  dot.FillCircle({32, 32}, 31, Paint::Radial({32, 32}, 31, Color(1, 1, 1, 1), Color(1, 1, 1, 0)));
  softDot_ = dot.TakeImage();
  // A software GL compiles a program for each texture and blend state the first
  // time it draws with it (80 ms on this path for the particles' mipmapped dot):
  // draw each once now, a pixel's worth, so the first flame on screen does not
  // stutter. The renderer clears the picture before the first frame.
  GLuint dotTexture = textures_->GetImage(softDot_, true, false, true);
  for (BatchBlend blend : {BatchBlend::Alpha, BatchBlend::Additive}) {
    batch_->Begin(Matrix4x4(1.0f), true);
    batch_->SetState(dotTexture, false, blend);
    Color c(1, 1, 1, 0.5f);
    batch_->AddTriangle(GlBatch::Vertex({-1, -1, 0.5f}, {0, 0}, c),
                        GlBatch::Vertex({-0.99f, -1, 0.5f}, {1, 0}, c),
                        GlBatch::Vertex({-1, -0.99f, 0.5f}, {0, 1}, c));
    batch_->End();
  }
  glDisable(GL_DEPTH_TEST);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  return true;
}

// A null material, a material without a texture and an unusable image all come out as 0 here and
// get the white texture.
GLuint GlEffectsRenderer::MaterialTexture(const Material* m) {
  GLuint t = m ? textures_->Get(m->mainTexture()) : 0;
  return t ? t : textures_->white();
}

void GlEffectsRenderer::Draw(World& world, Camera& camera, const Matrix4x4& viewProj) {
  const Vector3 eye = camera.transform().position();
  sorted_.clear();
  for (ParticleSystem* ps : world.FindObjectsOfType<ParticleSystem>())
    if (ps->particleCount() > 0 && Sees(camera, *ps))
      sorted_.push_back({glm::length(ps->transform().position() - eye), 0, ps});
  for (LineRenderer* lr : world.FindObjectsOfType<LineRenderer>())
    if (lr->positionCount() > 1 && Sees(camera, *lr))
      sorted_.push_back({glm::length(lr->transform().position() - eye), 1, lr});
  // A trail passes with a single position; DrawStrip still drops its strip if that has fewer than
  // four vertices.
  for (TrailRenderer* tr : world.FindObjectsOfType<TrailRenderer>())
    if (tr->positionCount() > 0 && Sees(camera, *tr))
      sorted_.push_back({glm::length(tr->transform().position() - eye), 2, tr});
  if (sorted_.empty()) return;
  // Far first, so nearer blended effects lie over farther ones.
  std::stable_sort(sorted_.begin(), sorted_.end(),
                   [](const Sorted& a, const Sorted& b) { return a.distance > b.distance; });
  batch_->Begin(viewProj, true);
  const Vector3 right = camera.transform().right(), up = camera.transform().up();
  for (const Sorted& s : sorted_) {
    // The kind stored beside the pointer is what makes each static_cast valid, so the numbers here
    // and in the loops above must change together.
    if (s.kind == 0) DrawParticles(*static_cast<ParticleSystem*>(s.component), eye, right, up);
    if (s.kind == 1) {
      auto* lr = static_cast<LineRenderer*>(s.component);
      DrawStrip(lr->BuildStrip(eye), lr->material.get());
    }
    if (s.kind == 2) {
      auto* tr = static_cast<TrailRenderer*>(s.component);
      DrawStrip(tr->BuildStrip(eye), tr->material.get());
    }
  }
  batch_->End();
  glDisable(GL_DEPTH_TEST);
}

void GlEffectsRenderer::DrawParticles(ParticleSystem& ps, const Vector3& eye, const Vector3& right,
                                      const Vector3& up) {
  auto* look = ps.GetComponent<ParticleSystemRenderer>();
  const Material* material = look ? look->material.get() : nullptr;
  GLuint texture = 0;
  // The component's own texture wins, then the material's, then the soft dot; each step is tried
  // only when the one before gave 0.
  if (look && look->texture) texture = textures_->Get(look->texture);
  if (!texture && material && material->mainTexture())
    texture = textures_->Get(material->mainTexture());
  if (!texture) texture = textures_->GetImage(softDot_, true, false, true);
  // Either the component or the material can ask for additive; alpha is used when neither does.
  BatchBlend blend = look && look->blendMode == ParticleBlendMode::Additive ? BatchBlend::Additive
                                                                            : BlendOf(material);
  Color tint = material ? material->color() : Color::White();
  batch_->SetState(texture, false, blend);

  const auto& particles = ps.particles();
  // Holds indices into the particle list, so sorting moves ints and leaves the particles where
  // they are.
  order_.resize(particles.size());
  std::iota(order_.begin(), order_.end(), 0);
  if (blend == BatchBlend::Alpha) {
    // Alpha blending needs far particles first; additive does not care.
    std::vector<float> dist(particles.size());
    for (size_t i = 0; i < particles.size(); ++i)
      dist[i] = glm::length(ps.WorldPosition(particles[i]) - eye);
    std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) { return dist[a] > dist[b]; });
  }
  for (int i : order_) {
    const Particle& p = particles[static_cast<size_t>(i)];
    Vector3 centre = ps.WorldPosition(p);
    float half = ps.CurrentSize(p) * 0.5f;
    if (half <= 0) continue;
    Color c = ps.CurrentColor(p) * tint;
    float a = p.rotation * Mathf::Deg2Rad;
    // Turns the camera's axes by the particle's angle, which keeps the quad facing the camera. At
    // 90 degrees r becomes up and u becomes minus right, both scaled to half the size.
    Vector3 r = (right * std::cos(a) + up * std::sin(a)) * half;
    Vector3 u = (up * std::cos(a) - right * std::sin(a)) * half;
    batch_->AddQuad(
        GlBatch::Vertex(centre - r - u, {0, 0}, c), GlBatch::Vertex(centre + r - u, {1, 0}, c),
        GlBatch::Vertex(centre + r + u, {1, 1}, c), GlBatch::Vertex(centre - r + u, {0, 1}, c));
  }
}

// The strip holds left and right vertices in pairs, and neighbouring quads share a pair: 6
// vertices give two quads, from vertices 0 to 3 and 2 to 5. An odd vertex at the end is ignored.
void GlEffectsRenderer::DrawStrip(const std::vector<StripVertex>& strip, const Material* material) {
  if (strip.size() < 4) return;
  batch_->SetState(MaterialTexture(material), false, BlendOf(material));
  Color tint = material ? material->color() : Color::White();
  for (size_t i = 0; i + 3 < strip.size(); i += 2) {
    const StripVertex &l0 = strip[i], &r0 = strip[i + 1], &l1 = strip[i + 2], &r1 = strip[i + 3];
    // The second pair goes in right before left, so the corners run round the outline and do not
    // cross.
    batch_->AddQuad(GlBatch::Vertex(l0.position, l0.uv, l0.color * tint),
                    GlBatch::Vertex(r0.position, r0.uv, r0.color * tint),
                    GlBatch::Vertex(r1.position, r1.uv, r1.color * tint),
                    GlBatch::Vertex(l1.position, l1.uv, l1.color * tint));
  }
}

}  // namespace engine
