// GLSL sources of the renderer, and the program wrapper.
#include "platform/backend/sdl_gl/gl_program.h"

#include <vector>

#include "platform/engine/log.h"

namespace engine {

namespace shaders {

// A mat4 attribute takes four consecutive locations, so i_model fills 4 to 7 and i_extra has to
// start at 8; the instance buffer must be bound from kInstanceAttribute in that same layout. The
// fragment shader compares v_fillLevel with v_world.y, so i_extra.x must be a height in world
// space, not in the object's own space. The out variables are matched with the fragment shader's
// inputs by name, type and flat qualifier; change both sides together or the program will not
// link.
const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
// Per instance: the object's matrix, and extras (x: Liquid surface height).
layout(location = 4) in mat4 i_model;
layout(location = 8) in vec4 i_extra;
uniform mat4 u_viewProj;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
flat out float v_fillLevel;
void main() {
  vec4 world = i_model * vec4(a_position, 1.0);
  v_world = world.xyz;
  // Exact for rotations and uniform scales; smooth shading under uneven scales is
  // close enough, and the flat look ignores these normals anyway.
  v_normal = mat3(i_model) * a_normal;
  v_fillLevel = i_extra.x;
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = u_viewProj * world;
}
)";

// One fragment shader for every material kind; u_kind picks the recipe. The
// numbers follow engine::ShaderKind.
const char* kMeshFragment = R"(#version 330 core
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
flat in float v_fillLevel;
out vec4 o_color;

uniform int u_kind;
uniform int u_smooth;        // 1: interpolated mesh normals; 0: flat facets
uniform vec4 u_color;        // _Color
uniform vec4 u_color1;       // _CookedColor, Liquid: _SurfaceColor
uniform vec4 u_color2;       // _BurntColor
uniform float u_float0;      // _PlusAlpha, _AlphaTex (dirt amount)
uniform vec4 u_mainST;       // _MainTex tiling (xy) and offset (zw)
uniform sampler2D u_tex0;
uniform sampler2D u_tex1;
uniform sampler2D u_tex2;
uniform sampler2D u_tex3;

uniform vec3 u_cameraPos;
uniform int u_ambientSky;
uniform vec3 u_ambient;      // flat ambient, or the sky colour
uniform vec3 u_ambientGround;
uniform vec3 u_keyDir;       // direction the key light travels
uniform vec3 u_keyColor;     // colour times intensity; zero when there is none
uniform int u_pointCount;
uniform vec4 u_pointPosRange[8];
uniform vec3 u_pointColor[8];
uniform int u_fog;
uniform vec3 u_fogColor;

const int kLit = 0, kUnlit = 1, kTransparent = 2, kUnlitTransparent = 3, kPaintedFood = 4,
          kDirtFade = 5, kLiquid = 6, kCookedFinish = 7, kAdditive = 8;

vec3 Lighting(vec3 n) {
  vec3 ambient = u_ambient;
  if (u_ambientSky == 1) ambient = mix(u_ambientGround, u_ambient, n.y * 0.5 + 0.5);
  // Half-Lambert keeps the shaded sides soft, as the low-poly look wants.
  float key = max(dot(n, -u_keyDir), 0.0);
  vec3 light = ambient + u_keyColor * key;
  for (int i = 0; i < u_pointCount; ++i) {
    vec3 d = u_pointPosRange[i].xyz - v_world;
    float dist = length(d);
    float r = max(u_pointPosRange[i].w, 1e-4);
    float t = clamp(dist / r, 0.0, 1.0);
    float atten = (1.0 - t * t) / (1.0 + 5.0 * t * t);
    light += u_pointColor[i] * max(dot(n, d / max(dist, 1e-4)), 0.0) * atten;
  }
  return light;
}

void main() {
  vec3 view = normalize(u_cameraPos - v_world);
  vec3 n = u_smooth == 1 ? normalize(v_normal) : normalize(cross(dFdx(v_world), dFdy(v_world)));
  if (dot(n, view) < 0.0) n = -n;  // both sides of a face are lit as its front
  vec2 uv = v_uv * u_mainST.xy + u_mainST.zw;
  vec4 albedo = u_color * texture(u_tex0, uv) * v_color;
  bool lit = true;

  if (u_kind == kUnlit || u_kind == kUnlitTransparent || u_kind == kAdditive) {
    lit = false;
  } else if (u_kind == kPaintedFood) {
    // Raw, then cooked, then burnt, each laid over by the alpha of its paint layer.
    vec3 detail = texture(u_tex0, uv).rgb;
    float cooked = texture(u_tex1, v_uv).a;
    float burnt = texture(u_tex2, v_uv).a;
    albedo.rgb = mix(albedo.rgb, u_color1.rgb * detail, cooked * u_color1.a);
    albedo.rgb = mix(albedo.rgb, u_color2.rgb * detail, burnt * u_color2.a);
  } else if (u_kind == kDirtFade) {
    // tex0: clean look (_Color x _CleanTex); tex1: dirt picture; tex2: paint layer
    // whose alpha marks what was washed off; u_float0: how dirty overall.
    vec4 dirt = texture(u_tex1, uv);
    float washed = texture(u_tex2, v_uv).a;
    albedo.rgb = mix(albedo.rgb, dirt.rgb, clamp(dirt.a * u_float0 * (1.0 - washed), 0.0, 1.0));
  } else if (u_kind == kLiquid) {
    if (v_world.y > v_fillLevel) discard;
    // Through the open top the inside faces show: paint them as the level surface.
    if (!gl_FrontFacing) {
      albedo = u_color1 * texture(u_tex0, uv) * v_color;
      lit = false;
    }
  } else if (u_kind == kCookedFinish) {
    albedo.a = clamp(albedo.a + u_float0, 0.0, 1.0);
  }

  vec3 rgb = lit ? albedo.rgb * Lighting(n) : albedo.rgb;
  if (u_fog == 1) {
    float f = clamp(length(u_cameraPos - v_world) / 60.0, 0.0, 1.0);
    rgb = mix(rgb, u_fogColor, f * f);
  }
  if (u_kind == kAdditive) rgb *= albedo.a;
  o_color = vec4(rgb, albedo.a);
}
)";

// There is no model matrix: positions must already be in the space that u_viewProj maps from,
// which lets triangles of differently placed objects share one draw. These locations differ from
// the mesh shader's, with the uv at 1 and the colour at 2, so a vertex layout set up for one does
// not fit the other.
const char* kSpriteVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProj;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";

// u_alphaOnly: the texture is a glyph atlas whose red channel is coverage.
const char* kSpriteFragment = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
uniform sampler2D u_tex;
uniform int u_alphaOnly;
uniform int u_additive;
void main() {
  vec4 t = texture(u_tex, v_uv);
  if (u_alphaOnly == 1) t = vec4(1.0, 1.0, 1.0, t.r);
  vec4 c = t * v_color;
  if (u_additive == 1) c.rgb *= c.a;
  o_color = c;
}
)";

}  // namespace shaders

namespace {
// Returns a shader object that the caller must delete, or 0 after logging the reason. The name
// serves the log message alone, where the stage is added because both stages of a program are
// compiled under the same name.
GLuint Compile(GLenum type, const char* source, std::string_view name) {
  GLuint s = glCreateShader(type);
  // The null length array makes GL read the source up to its terminating zero, so the string must
  // be zero-terminated.
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // The buffer holds at least one zeroed char. With a reported length of 0 GL writes nothing,
    // and log.data() is still a valid empty string for the message below.
    std::vector<char> log(static_cast<size_t>(std::max(len, 1)));
    glGetShaderInfoLog(s, len, nullptr, log.data());
    Debug::LogError(Str("shader ", name, (type == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)"),
                        " does not compile: ", log.data()));
    // A failed compile still leaves a shader object behind, and returning 0 would lose its name.
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

// An id_ of 0 means no build has succeeded, so there is nothing to free. Otherwise the GL context
// that owns the program must still be current when this object is destroyed.
GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

// Compiles both stages, links them and takes over the result. The members are written only after
// the link has succeeded, so a failed build returns false with id_ and the cached locations as
// they were.
bool GlProgram::Build(std::string_view name, const char* vertexSource, const char* fragmentSource) {
  // Both stages are compiled before either result is looked at, so one run reports the errors of
  // both.
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, name);
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, name);
  // One stage may have compiled although the other failed, so each is released on its own.
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // Detached, the shader objects and their compiled code are freed now; the
  // linked program keeps what it needs.
  glDetachShader(p, vs);
  glDetachShader(p, fs);
  glDeleteShader(vs);
  glDeleteShader(fs);
  // The link status and log belong to the program object, so they can still be read after the
  // shaders are gone.
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    // Room for 2047 characters and the terminator; GL cuts a longer log to fit. The zero fill
    // keeps the text valid when there is no log.
    char log[2048] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    Debug::LogError(Str("shader ", name, " does not link: ", log));
    glDeleteProgram(p);
    return false;
  }
  id_ = p;
  // Uniform locations hold for one linked program. A number kept from an earlier one could address
  // a different uniform in this one.
  locations_.clear();
  return true;
}

// Asks GL on the first request for a uniform and answers from locations_ afterwards. Needs a
// successful Build first, since the query goes to id_.
GLint GlProgram::Location(const char* uniform) {
  auto it = locations_.find(uniform);
  if (it != locations_.end()) return it->second;
  GLint loc = glGetUniformLocation(id_, uniform);
  // A result of -1, for a uniform that does not exist or was optimized away, is kept too, so it is
  // not queried again. The glUniform calls silently ignore -1, so callers can set such a uniform
  // without a check.
  locations_.emplace(uniform, loc);
  return loc;
}

}  // namespace engine
