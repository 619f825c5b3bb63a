// GPU copies of meshes and textures, kept as long as their CPU side lives and
// refreshed when its version changes.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/backend/sdl_gl/gl_common.h"
#include "platform/engine/image.h"
#include "platform/engine/render/material.h"
#include "platform/engine/render/mesh.h"

namespace engine {

struct GlMesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  struct Range {
    GLsizei count = 0;
    size_t offset = 0;  // bytes into the index buffer
  };
  std::vector<Range> submeshes;
  Bounds bounds;  // local space
};

// Where the per-instance attributes (locations 4 to 8) of every mesh come from.
inline constexpr GLuint kInstanceAttribute = 4;

class GlMeshCache {
 public:
  ~GlMeshCache();
  // The GPU mesh for this mesh, uploaded now if it is new or changed.
  const GlMesh* Get(const MeshPtr& mesh);
  // Frees the GPU copies of meshes that no longer exist.
  void Collect();
  size_t size() const { return entries_.size(); }
  uint64_t uploads() const { return uploads_; }

 private:
  struct Entry {
    std::weak_ptr<Mesh> owner;
    uint64_t version = 0;
    GlMesh gl;
  };
  void Upload(const Mesh& mesh, Entry& e);
  std::unordered_map<const Mesh*, Entry> entries_;
  uint64_t uploads_ = 0;
};

// Textures from CPU images. Images are keyed by address and watched through
// the shared pointer that owns them, so a freed image frees its texture.
class GlTextureCache {
 public:
  ~GlTextureCache();
  GLuint Get(const TexturePtr& texture);
  // An image owned elsewhere (sprite atlases, the glyph atlas); the caller keeps it alive.
  GLuint GetImage(const Image& image, bool linear, bool repeat, bool mipmaps);
  // A single-channel image (the glyph atlas), kept as one byte a pixel and
  // sampled as white with that alpha; linear, clamped, no mipmaps.
  GLuint GetAlpha(const AlphaImage& image);
  // A transparent RGBA texture, linear and clamped, filled piece by piece
  // through Upload (the sprite atlas's pages); freed with the cache.
  GLuint MakeBlank(int width, int height);
  // Copies the pixels into the texture with their lower-left corner at (x, y).
  void Upload(GLuint texture, int x, int y, const Image& pixels);
  void Forget(const Image& image);
  void Collect();
  GLuint white();  // 1x1 opaque white
  GLuint clear();  // 1x1 transparent
  uint64_t uploads() const { return uploads_; }

 private:
  struct Entry {
    std::weak_ptr<Texture2D> owner;
    bool owned = false;  // watched through owner
    uint64_t version = 0;
    int width = 0, height = 0;
    GLuint id = 0;
  };
  // The pixels of one upload: RGBA8, or one byte a pixel drawn as white with that alpha.
  struct Pixels {
    const uint8_t* data;
    int width, height;
    uint64_t version;
    bool alphaOnly;
  };
  GLuint Refresh(Entry& e, const Pixels& pixels, bool linear, bool repeat, bool mipmaps);
  GLuint Refresh(Entry& e, const Image& image, bool linear, bool repeat, bool mipmaps);
  std::unordered_map<const void*, Entry> entries_;
  std::vector<GLuint> blanks_;
  GLuint white_ = 0, clear_ = 0;
  uint64_t uploads_ = 0;
};

}  // namespace engine
