// GPU copies of meshes and textures: those of the draw lists by their ids,
// uploaded and freed as the lists say, and the renderer's own images (atlases,
// the glyph atlas) by address, refreshed when their version changes.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/backend/sdl_gl/gl_common.h"
#include "platform/backend/sdl_gl/render_frame.h"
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
  // Uploads the mesh's data under its id (replacing what the id had).
  void Apply(const MeshUpload& upload);
  void Free(MeshId id);
  // The GPU mesh of that id; null when it has none.
  const GlMesh* Get(MeshId id) const;
  size_t size() const { return entries_.size(); }
  uint64_t uploads() const { return uploads_; }

 private:
  std::unordered_map<MeshId, GlMesh> entries_;
  uint64_t uploads_ = 0;
};

// Textures: the draw lists' by id, and images the renderer owns by address.
class GlTextureCache {
 public:
  ~GlTextureCache();
  // Uploads a draw list's texture under its id (replacing what the id had).
  void Apply(const TextureUpload& upload);
  void Free(TextureId id);
  GLuint Get(TextureId id) const;  // 0 when the id has none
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
  GLuint white();  // 1x1 opaque white
  GLuint clear();  // 1x1 transparent
  uint64_t uploads() const { return uploads_; }

 private:
  struct Entry {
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
  std::unordered_map<TextureId, Entry> frameTextures_;
  std::vector<GLuint> blanks_;
  GLuint white_ = 0, clear_ = 0;
  uint64_t uploads_ = 0;
};

}  // namespace engine
