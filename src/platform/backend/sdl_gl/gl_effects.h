// Draws the world-space effects a camera sees: particle systems as camera-facing
// quads (alpha or additive), line renderers and trails as camera-facing strips.
#pragma once

#include <vector>

#include "platform/backend/sdl_gl/gl_batch.h"
#include "platform/backend/sdl_gl/gl_resources.h"
#include "platform/engine/image.h"
#include "platform/engine/world.h"

namespace engine {

class Camera;
class ParticleSystem;
struct Material;
struct StripVertex;

class GlEffectsRenderer {
 public:
  bool Initialize(GlBatch& batch, GlTextureCache& textures);
  void Draw(World& world, Camera& camera, const Matrix4x4& viewProj);

 private:
  struct Sorted {
    float distance;
    int kind;  // 0 particles, 1 line, 2 trail
    Component* component;
  };
  void DrawParticles(ParticleSystem& system, const Vector3& eye, const Vector3& right,
                     const Vector3& up);
  void DrawStrip(const std::vector<StripVertex>& strip, const Material* material);
  GLuint MaterialTexture(const Material* material);

  GlBatch* batch_ = nullptr;
  GlTextureCache* textures_ = nullptr;
  Image softDot_;  // the default particle: a round soft spot
  std::vector<Sorted> sorted_;
  std::vector<int> order_;
};

}  // namespace engine
