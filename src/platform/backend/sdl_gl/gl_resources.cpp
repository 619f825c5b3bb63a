/*
 * Keeps GPU copies of meshes and textures in step with their CPU data. A mesh upload is packed
 * into one interleaved vertex buffer and one index buffer behind a vertex array, which later
 * uploads to the same id refill. Draw-list textures and renderer-owned images both go through
 * Refresh, which skips the upload when the version matches and reuses the storage when the size
 * does. Every path here makes GL calls except the plain lookups, so the context must be current,
 * also when the caches are destroyed.
 */
#include "platform/backend/sdl_gl/gl_resources.h"

#include <cstddef>

namespace engine {

namespace {
// Interleaved vertex: position, normal, uv, colour (bytes).
struct Vertex {
  // The fields pack to 36 bytes without padding (12 + 12 + 8 + 4), which is the stride the
  // attribute pointers use.
  float position[3];
  float normal[3];
  float uv[2];
  // Read as normalized bytes, so 255 reaches the shader as 1.0.
  uint8_t color[4];
};

// Leaves the names in m as they were, so the caller must drop the entry afterwards.
void Delete(GlMesh& m) {
  glDeleteVertexArrays(1, &m.vao);
  glDeleteBuffers(1, &m.vbo);
  glDeleteBuffers(1, &m.ebo);
}
}  // namespace

GlMeshCache::~GlMeshCache() {
  for (auto& [id, m] : entries_) Delete(m);
}

// The pointer stays good until that id is freed; other uploads may rehash the map but do not move
// its elements.
const GlMesh* GlMeshCache::Get(MeshId id) const {
  auto it = entries_.find(id);
  return it == entries_.end() ? nullptr : &it->second;
}

void GlMeshCache::Free(MeshId id) {
  auto it = entries_.find(id);
  if (it == entries_.end()) return;
  Delete(it->second);
  entries_.erase(it);
}

// The first upload of an id creates its GL objects and attribute layout; later ones only replace
// the buffer contents, so the vertex array keeps its name. An upload without a mesh changes
// nothing.
void GlMeshCache::Apply(const MeshUpload& upload) {
  if (!upload.mesh) return;
  const Mesh& mesh = *upload.mesh;
  GlMesh& gl = entries_[upload.id];
  ++uploads_;
  if (!gl.vao) {
    glGenVertexArrays(1, &gl.vao);
    glGenBuffers(1, &gl.vbo);
    glGenBuffers(1, &gl.ebo);
    // The vertex array records the attribute pointers and the index buffer binding, so it has to
    // be bound before both.
    glBindVertexArray(gl.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gl.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.ebo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    // The instance attributes; the renderer points them into its instance buffer per draw.
    for (GLuint i = 0; i < 5; ++i) {
      glEnableVertexAttribArray(kInstanceAttribute + i);
      // A divisor of 1 moves these attributes on once per instance instead of once per vertex.
      glVertexAttribDivisor(kInstanceAttribute + i, 1);
    }
  }
  std::vector<Vertex> verts(mesh.vertices.size());
  for (size_t i = 0; i < verts.size(); ++i) {
    Vertex& v = verts[i];
    const Vector3& p = mesh.vertices[i];
    v.position[0] = p.x, v.position[1] = p.y, v.position[2] = p.z;
    // Normals, uvs and colours may be shorter than the vertex list; the missing ones become up,
    // (0, 0) and white.
    Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : Vector3(0, 1, 0);
    v.normal[0] = n.x, v.normal[1] = n.y, v.normal[2] = n.z;
    Vector2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vector2(0, 0);
    v.uv[0] = uv.x, v.uv[1] = uv.y;
    Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::White();
    v.color[0] = Image::ToByte(c.r), v.color[1] = Image::ToByte(c.g);
    v.color[2] = Image::ToByte(c.b), v.color[3] = Image::ToByte(c.a);
  }
  std::vector<uint32_t> indices;
  gl.submeshes.clear();
  const uint32_t vertexCount = static_cast<uint32_t>(verts.size());
  for (const auto& sub : mesh.submeshes) {
    // Submeshes share one index buffer, each with its own range. With 6 indices and then 3, the
    // second starts at byte 24 and its count is 9 - 24 / 4 = 3. One or two indices left over after
    // the last full triangle are ignored, and a submesh with no valid triangle keeps an empty
    // range so that later submesh numbers do not shift.
    GlMesh::Range r;
    r.offset = indices.size() * sizeof(uint32_t);
    // Indices past the vertex list would read outside the buffer; drop those triangles.
    for (size_t i = 0; i + 2 < sub.size(); i += 3) {
      if (sub[i] >= vertexCount || sub[i + 1] >= vertexCount || sub[i + 2] >= vertexCount) continue;
      indices.insert(indices.end(), {sub[i], sub[i + 1], sub[i + 2]});
    }
    r.count = static_cast<GLsizei>(indices.size() - r.offset / sizeof(uint32_t));
    gl.submeshes.push_back(r);
  }
  gl.bounds = mesh.bounds();
  // Binding the vertex array brings back its index buffer, but GL_ARRAY_BUFFER is not part of that
  // state and must be bound again.
  glBindVertexArray(gl.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gl.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(Vertex)),
               verts.data(), GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  // Unbound so that a later index buffer binding elsewhere cannot replace the one this mesh
  // recorded.
  glBindVertexArray(0);
}

// --- textures ---

GlTextureCache::~GlTextureCache() {
  for (auto& [key, e] : entries_) glDeleteTextures(1, &e.id);
  for (auto& [id, e] : frameTextures_) glDeleteTextures(1, &e.id);
  if (!blanks_.empty()) glDeleteTextures(static_cast<GLsizei>(blanks_.size()), blanks_.data());
  if (white_) glDeleteTextures(1, &white_);
  if (clear_) glDeleteTextures(1, &clear_);
}

namespace {
GLuint MakeSolid(const uint8_t rgba[4]) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // The default minifying filter expects mipmaps; with level 0 alone the texture would be
  // incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return id;
}
}  // namespace

GLuint GlTextureCache::white() {
  static const uint8_t px[4] = {255, 255, 255, 255};
  if (!white_) white_ = MakeSolid(px);
  return white_;
}

GLuint GlTextureCache::clear() {
  static const uint8_t px[4] = {0, 0, 0, 0};
  if (!clear_) clear_ = MakeSolid(px);
  return clear_;
}

// Returns 0 when the pixel data is shorter than width * height * 4 bytes, because GL would read
// past its end; a 4x2 image needs 32.
GLuint GlTextureCache::Refresh(Entry& e, const Image& image, bool linear, bool repeat,
                               bool mipmaps) {
  if (image.empty() || image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4)
    return 0;
  return Refresh(e, Pixels{image.rgba.data(), image.width, image.height, image.version, false},
                 linear, repeat, mipmaps);
}

GLuint GlTextureCache::Refresh(Entry& e, const Pixels& px, bool linear, bool repeat, bool mipmaps) {
  // The id is tested as well as the version, since a new entry starts at version 0 and an image
  // may too.
  if (e.id && e.version == px.version) return e.id;
  ++uploads_;
  // Rows are tightly packed. With the default alignment of 4, a one-byte-a-pixel image 5 wide
  // would be read as 8 bytes a row.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (!e.id) glGenTextures(1, &e.id);
  glBindTexture(GL_TEXTURE_2D, e.id);
  const GLenum format = px.alphaOnly ? GL_RED : GL_RGBA;
  // The same size reuses the storage and overwrites its pixels; a new size, or a first upload,
  // allocates it.
  if (e.width == px.width && e.height == px.height) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, px.width, px.height, format, GL_UNSIGNED_BYTE, px.data);
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, px.alphaOnly ? GL_R8 : GL_RGBA8, px.width, px.height, 0, format,
                 GL_UNSIGNED_BYTE, px.data);
    e.width = px.width;
    e.height = px.height;
    if (px.alphaOnly) {
      // Sampling gives (1, 1, 1, red), so the shader can treat a one-channel image like any RGBA
      // texture. The swizzle belongs to the texture and outlasts later pixel uploads.
      const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
      glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    }
  }
  GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
  if (mipmaps && linear) {
    // The upload changes level 0 only, so the smaller levels are rebuilt after each one.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR : GL_NEAREST);
  }
  e.version = px.version;
  return e.id;
}

void GlTextureCache::Apply(const TextureUpload& upload) {
  if (upload.width <= 0 || upload.height <= 0 ||
      upload.rgba.size() < static_cast<size_t>(upload.width) * upload.height * 4)
    return;
  // Passing the entry's version plus one never matches the stored version, so each accepted upload
  // reaches the GPU.
  Entry& e = frameTextures_[upload.id];
  // Paint layers change every frame they are painted: no mipmaps for them to rebuild.
  Refresh(e, Pixels{upload.rgba.data(), upload.width, upload.height, e.version + 1, false},
          upload.linear, upload.repeat, false);
}

void GlTextureCache::Free(TextureId id) {
  auto it = frameTextures_.find(id);
  if (it == frameTextures_.end()) return;
  glDeleteTextures(1, &it->second.id);
  frameTextures_.erase(it);
}

GLuint GlTextureCache::Get(TextureId id) const {
  auto it = frameTextures_.find(id);
  return it == frameTextures_.end() ? 0 : it->second.id;
}

// The key is the image's address, so two images with equal pixels get separate textures.
GLuint GlTextureCache::GetImage(const Image& image, bool linear, bool repeat, bool mipmaps) {
  Entry& e = entries_[&image];
  return Refresh(e, image, linear, repeat, mipmaps);
}

// The size is checked before the map is touched, so an empty image leaves no entry behind.
GLuint GlTextureCache::GetAlpha(const AlphaImage& image) {
  if (image.empty() || image.alpha.size() < static_cast<size_t>(image.width) * image.height)
    return 0;
  Entry& e = entries_[&image];
  return Refresh(e, Pixels{image.alpha.data(), image.width, image.height, image.version, true},
                 true, false, false);
}

GLuint GlTextureCache::MakeBlank(int width, int height) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  // A null pointer allocates storage with undefined contents, hence the clearing below.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // Cleared a row at a time: a whole page of zeros would be one more
  // page-sized buffer for as long as the allocator keeps it.
  const std::vector<uint8_t> zeros(static_cast<size_t>(width) * 4, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (int y = 0; y < height; ++y)
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, width, 1, GL_RGBA, GL_UNSIGNED_BYTE, zeros.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  blanks_.push_back(id);
  return id;
}

// The rectangle must lie inside the texture, or GL rejects the copy.
void GlTextureCache::Upload(GLuint texture, int x, int y, const Image& pixels) {
  if (!texture || pixels.empty()) return;
  ++uploads_;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, pixels.width, pixels.height, GL_RGBA, GL_UNSIGNED_BYTE,
                  pixels.rgba.data());
}

// To be called before the image dies: another image at the same address with the same version
// would otherwise be given the old texture.
void GlTextureCache::Forget(const Image& image) {
  auto it = entries_.find(&image);
  if (it == entries_.end()) return;
  glDeleteTextures(1, &it->second.id);
  entries_.erase(it);
}

}  // namespace engine
