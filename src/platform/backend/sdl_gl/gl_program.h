// Shader programs of the GL renderer: compiled from the sources in
// gl_shaders.cpp, with uniform locations looked up once.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/backend/sdl_gl/gl_common.h"
#include "platform/engine/math.h"

namespace engine {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Compiles and links; on failure logs the compiler's message and returns false.
  bool Build(std::string_view name, const char* vertexSource, const char* fragmentSource);
  void Use() const { glUseProgram(id_); }
  GLuint id() const { return id_; }

  // -1 when the program has no such uniform (setting it is then a no-op).
  GLint Location(const char* uniform);
  void Set(const char* u, int v) { glUniform1i(Location(u), v); }
  void Set(const char* u, float v) { glUniform1f(Location(u), v); }
  void Set(const char* u, const Vector2& v) { glUniform2f(Location(u), v.x, v.y); }
  void Set(const char* u, const Vector3& v) { glUniform3f(Location(u), v.x, v.y, v.z); }
  void Set(const char* u, const Vector4& v) { glUniform4f(Location(u), v.x, v.y, v.z, v.w); }
  void Set(const char* u, const Matrix4x4& m) {
    glUniformMatrix4fv(Location(u), 1, GL_FALSE, &m[0][0]);
  }

 private:
  GLuint id_ = 0;
  std::unordered_map<const char*, GLint> locations_;  // keyed by the literal's address
};

// The shader sources (GLSL 330 core).
namespace shaders {
extern const char* kMeshVertex;
extern const char* kMeshFragment;
extern const char* kSpriteVertex;  // UI, particles, lines: position, uv, colour
extern const char* kSpriteFragment;
}  // namespace shaders

}  // namespace engine
