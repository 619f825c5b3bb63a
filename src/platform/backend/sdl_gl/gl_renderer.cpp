#include "platform/backend/sdl_gl/gl_renderer.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <unordered_map>

#include "platform/backend/sdl_gl/gl_batch.h"
#include "platform/backend/sdl_gl/gl_common.h"
#include "platform/backend/sdl_gl/gl_effects.h"
#include "platform/backend/sdl_gl/gl_program.h"
#include "platform/backend/sdl_gl/gl_resources.h"
#include "platform/backend/sdl_gl/gl_ui_renderer.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/light.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/render/png.h"

namespace engine {

namespace {

constexpr int kMaxPointLights = 8;
constexpr int kTransparentQueue = 2500;  // queues from here on draw blended, back to front

bool IsBlended(const Material& m) {
  switch (m.kind) {
    case ShaderKind::Transparent:
    case ShaderKind::UnlitTransparent:
    case ShaderKind::CookedFinish:
    case ShaderKind::Additive:
      return true;
    default:
      return m.renderQueue >= kTransparentQueue;
  }
}

struct DrawItem {
  const GlMesh* mesh = nullptr;
  int submesh = 0;
  const Material* material = nullptr;
  Matrix4x4 model{1.0f};
  float distance = 0;  // from the camera, for sorting blended draws
  float fillLevel = 0;
  // The order in which this frame's walk first met the material and the mesh:
  // opaque draws are grouped by these rather than by address, so that surfaces
  // at equal depth overlap the same way in every run (addresses differ).
  int materialOrder = 0;
  int meshOrder = 0;
};

// What each instance of a batched draw carries (attributes 4 to 8).
struct InstanceData {
  Matrix4x4 model;
  Vector4 extra;  // x: Liquid surface height
};

// Draws of the same mesh part with the same material and facing go as one
// instanced call.
bool SameBatch(const DrawItem& a, const DrawItem& b) {
  return a.mesh == b.mesh && a.submesh == b.submesh && a.material == b.material &&
         (glm::determinant(glm::mat3(a.model)) < 0) == (glm::determinant(glm::mat3(b.model)) < 0);
}

struct LightSet {
  Vector3 keyDir{0, -1, 0};
  Vector3 keyColor{0, 0, 0};
  int pointCount = 0;
  std::array<Vector4, kMaxPointLights> pointPosRange{};
  std::array<Vector3, kMaxPointLights> pointColor{};
};

Vector3 Rgb(const Color& c) {
  return {c.r, c.g, c.b};
}

}  // namespace

struct GlRenderer::Impl {
  bool ready = false;
  int drawableWidth = 0, drawableHeight = 0;
  GameViewport viewport;
  GlProgram meshProgram;
  GlMeshCache meshes;
  GlTextureCache textures;
  GlBatch batch;
  GlUiRenderer ui;
  GlEffectsRenderer effects;
  std::vector<std::string> overlay;
  RenderStats stats;
  int64_t frames = 0;
  std::vector<DrawItem> opaque, blended;
  std::unordered_map<const void*, int> firstMet;  // see DrawItem::materialOrder
  GLuint instanceBuffer = 0;
  size_t instanceCapacity = 0;
  std::vector<InstanceData> instances;

  GLsync fences[2] = {nullptr, nullptr};  // the last two frames' ends, by frame parity
  int64_t endedFrames = 0;

  ~Impl() {
    if (instanceBuffer) glDeleteBuffers(1, &instanceBuffer);
    for (GLsync& f : fences)
      if (f) glDeleteSync(f);
  }

  void DrawCamera(World& world, Camera& camera, const LightSet& lights);
  void DrawMeshes(const Matrix4x4& viewProj, const Vector3& eye, const LightSet& lights);
  void Collect(World& world, Camera& camera, const Vector3& eye);
  void DrawItems(std::vector<DrawItem>& items, bool blendedPass);
  void BindMaterial(const DrawItem& item);
  GLuint Tex(const Material& m, std::string_view key, GLuint fallback) {
    GLuint t = textures.Get(m.GetTexture(key));
    return t ? t : fallback;
  }
};

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}
GlRenderer::~GlRenderer() = default;

bool GlRenderer::ready() const {
  return impl_->ready;
}
const RenderStats& GlRenderer::stats() const {
  return impl_->stats;
}
const GameViewport& GlRenderer::viewport() const {
  return impl_->viewport;
}
void GlRenderer::SetOverlayLines(std::vector<std::string> lines) {
  impl_->overlay = std::move(lines);
}

bool GlRenderer::Initialize() {
  Impl& s = *impl_;
  if (!s.meshProgram.Build("mesh", shaders::kMeshVertex, shaders::kMeshFragment)) return false;
  if (!s.batch.Initialize()) return false;
  glGenBuffers(1, &s.instanceBuffer);
  if (!s.ui.Initialize(s.batch, s.textures)) return false;
  if (!s.effects.Initialize(s.batch, s.textures)) return false;
  // Every program is linked: the compiler's tables (megabytes of built-in
  // functions in Mesa) are not needed again.
  glReleaseShaderCompiler();
  s.ready = true;
  return true;
}

void GlRenderer::Shutdown() {
  impl_ = std::make_unique<Impl>();
}

void GlRenderer::SetTarget(int drawableWidth, int drawableHeight, const GameViewport& viewport) {
  impl_->drawableWidth = drawableWidth;
  impl_->drawableHeight = drawableHeight;
  impl_->viewport = viewport;
}

void GlRenderer::EndFrame() {
  Impl& s = *impl_;
  if (!s.ready) return;
  GLsync& slot = s.fences[s.endedFrames++ % 2];  // holds the frame two before this one
  if (slot) {
    constexpr GLuint64 kOneSecond = 1'000'000'000;
    glClientWaitSync(slot, GL_SYNC_FLUSH_COMMANDS_BIT, kOneSecond);
    glDeleteSync(slot);
  }
  slot = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

void GlRenderer::Tick(World& world) {
  if (impl_->ready && drawEachFrame) Render(world);
}

void GlRenderer::Render(World& world) {
  Impl& s = *impl_;
  if (!s.ready) return;
  s.stats.drawCalls = 0;
  s.stats.triangles = 0;
  s.stats.meshRenderers = 0;
  s.batch.ResetStats();

  // Bars around the game are black.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, s.drawableWidth, s.drawableHeight);
  glClearColor(0, 0, 0, 1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  LightSet lights;
  float keyIntensity = -1;
  for (Light* l : world.FindObjectsOfType<Light>()) {
    if (l->type == LightType::Directional) {
      if (l->intensity > keyIntensity) {
        keyIntensity = l->intensity;
        lights.keyDir = Vec3::Normalized(l->transform().forward());
        lights.keyColor = Rgb(l->color) * l->intensity;
      }
    } else if (lights.pointCount < kMaxPointLights) {
      int i = lights.pointCount++;
      lights.pointPosRange[i] = Vector4(l->transform().position(), l->range);
      lights.pointColor[i] = Rgb(l->color) * l->intensity;
    }
  }

  std::vector<Camera*> cameras = world.FindObjectsOfType<Camera>();
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  if (cameras.empty()) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(s.viewport.x, s.viewport.y, s.viewport.width, s.viewport.height);
    glClearColor(0.05f, 0.05f, 0.05f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
  }
  s.ui.BeginFrame(world);
  for (Camera* cam : cameras) s.DrawCamera(world, *cam, lights);
  glViewport(s.viewport.x, s.viewport.y, s.viewport.width, s.viewport.height);
  s.ui.DrawOverlayCanvases(world, s.viewport);
  if (!s.overlay.empty()) s.ui.DrawOverlayText(s.overlay, s.viewport);

  s.stats.drawCalls += s.batch.drawCalls();
  s.stats.meshUploads = s.meshes.uploads();
  s.stats.textureUploads = s.textures.uploads();
  // Freed meshes and textures give their GPU copies back now and then.
  if (++s.frames % 120 == 0) {
    s.meshes.Collect();
    s.textures.Collect();
  }
}

void GlRenderer::Impl::DrawCamera(World& world, Camera& camera, const LightSet& lights) {
  Vector4 r = camera.pixelRect();
  int x = viewport.x + static_cast<int>(r.x), y = viewport.y + static_cast<int>(r.y);
  int w = static_cast<int>(r.z), h = static_cast<int>(r.w);
  if (w <= 0 || h <= 0) return;
  glViewport(x, y, w, h);
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  glDepthMask(GL_TRUE);
  GLbitfield clearBits = 0;
  if (camera.clearFlags == CameraClearFlags::SolidColor ||
      camera.clearFlags == CameraClearFlags::Skybox) {
    const Color& c = camera.backgroundColor;
    glClearColor(c.r, c.g, c.b, 1);
    clearBits = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
  } else if (camera.clearFlags == CameraClearFlags::Depth) {
    clearBits = GL_DEPTH_BUFFER_BIT;
  }
  if (clearBits) glClear(clearBits);
  glDisable(GL_SCISSOR_TEST);

  Vector3 eye = camera.transform().position();
  Matrix4x4 viewProj = camera.projectionMatrix() * camera.worldToCameraMatrix();
  Collect(world, camera, eye);
  if (!opaque.empty() || !blended.empty()) DrawMeshes(viewProj, eye, lights);
  effects.Draw(world, camera, viewProj);
  ui.DrawCameraCanvases(world, camera, viewProj);
}

void GlRenderer::Impl::DrawMeshes(const Matrix4x4& viewProj, const Vector3& eye,
                                  const LightSet& lights) {
  meshProgram.Use();
  meshProgram.Set("u_viewProj", viewProj);
  meshProgram.Set("u_cameraPos", eye);
  const RenderSettings& rs = RenderSettings::Current();
  bool sky = rs.ambientMode == AmbientMode::Skybox;
  meshProgram.Set("u_ambientSky", sky ? 1 : 0);
  meshProgram.Set("u_ambient", Rgb(sky ? rs.ambientSkyColor : rs.ambientLight));
  meshProgram.Set("u_ambientGround", Rgb(rs.ambientGroundColor));
  meshProgram.Set("u_fog", rs.fog ? 1 : 0);
  meshProgram.Set("u_fogColor", Rgb(rs.fogColor));
  meshProgram.Set("u_keyDir", lights.keyDir);
  meshProgram.Set("u_keyColor", lights.keyColor);
  meshProgram.Set("u_pointCount", lights.pointCount);
  if (lights.pointCount > 0) {
    glUniform4fv(meshProgram.Location("u_pointPosRange"), lights.pointCount,
                 &lights.pointPosRange[0].x);
    glUniform3fv(meshProgram.Location("u_pointColor"), lights.pointCount, &lights.pointColor[0].x);
  }
  meshProgram.Set("u_tex0", 0);
  meshProgram.Set("u_tex1", 1);
  meshProgram.Set("u_tex2", 2);
  meshProgram.Set("u_tex3", 3);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  DrawItems(opaque, false);
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  DrawItems(blended, true);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
}

void GlRenderer::Impl::Collect(World& world, Camera& camera, const Vector3& eye) {
  opaque.clear();
  blended.clear();
  firstMet.clear();
  auto order = [this](const void* p) {
    return firstMet.try_emplace(p, static_cast<int>(firstMet.size())).first->second;
  };
  for (MeshRenderer* mr : world.FindObjectsOfType<MeshRenderer>()) {
    GameObject* go = mr->gameObject();
    if (!(camera.cullingMask >> (go->layer() & 31) & 1u)) continue;
    MeshFilter* mf = go->GetComponent<MeshFilter>();
    if (!mf || !mf->mesh || mr->materials.empty()) continue;
    const GlMesh* glMesh = meshes.Get(mf->mesh);
    if (!glMesh || glMesh->submeshes.empty()) continue;
    ++stats.meshRenderers;
    Matrix4x4 model = go->transform().localToWorldMatrix();
    Vector3 center = Vector3(model * Vector4(glMesh->bounds.center, 1));
    float distance = glm::length(center - eye);
    int last = static_cast<int>(glMesh->submeshes.size()) - 1;
    // Slots past the mesh's submeshes draw nothing: they only carry paint layers.
    const size_t slots = std::min(mr->materials.size(), static_cast<size_t>(last) + 1);
    for (size_t i = 0; i < slots; ++i) {
      const Material* m = mr->materials[i].get();
      if (!m) continue;
      DrawItem item;
      item.mesh = glMesh;
      item.submesh = static_cast<int>(i);
      item.material = m;
      item.materialOrder = order(m);
      item.meshOrder = order(glMesh);
      item.model = model;
      item.distance = distance;
      if (m->kind == ShaderKind::Liquid) {
        // The surface stays level however the vessel turns: fill the world height.
        float lo = 1e30f, hi = -1e30f;
        Vector3 mn = glMesh->bounds.min(), mx = glMesh->bounds.max();
        for (int k = 0; k < 8; ++k) {
          Vector3 corner(k & 1 ? mx.x : mn.x, k & 2 ? mx.y : mn.y, k & 4 ? mx.z : mn.z);
          float yw = (model * Vector4(corner, 1)).y;
          lo = std::min(lo, yw);
          hi = std::max(hi, yw);
        }
        item.fillLevel = lo + (hi - lo) * Mathf::Clamp01(m->GetFloat("_FillAmount", 1));
      }
      (IsBlended(*m) ? blended : opaque).push_back(item);
    }
  }
  std::stable_sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.material->renderQueue != b.material->renderQueue)
      return a.material->renderQueue < b.material->renderQueue;
    if (a.materialOrder != b.materialOrder) return a.materialOrder < b.materialOrder;
    if (a.meshOrder != b.meshOrder) return a.meshOrder < b.meshOrder;
    return a.submesh < b.submesh;
  });
  std::stable_sort(blended.begin(), blended.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.material->renderQueue != b.material->renderQueue)
      return a.material->renderQueue < b.material->renderQueue;
    return a.distance > b.distance;
  });
}

void GlRenderer::Impl::BindMaterial(const DrawItem& item) {
  const Material& m = *item.material;
  GLuint white = textures.white(), clear = textures.clear();
  GLuint t[4] = {white, clear, clear, clear};
  switch (m.kind) {
    case ShaderKind::PaintedFood:
      t[0] = Tex(m, "_MainTex", white);
      t[1] = Tex(m, "_CookedTex", clear);
      t[2] = Tex(m, "_BurntTex", clear);
      meshProgram.Set("u_color1", m.GetColor("_CookedColor", kDefaultCookedColor).ToVector());
      meshProgram.Set("u_color2", m.GetColor("_BurntColor", kDefaultBurntColor).ToVector());
      break;
    case ShaderKind::DirtFade: {
      t[0] = Tex(m, "_CleanTex", white);
      TexturePtr dirt = m.GetTexture("_BaseTex");
      if (!dirt) dirt = m.GetTexture("_MainTex");
      GLuint d = textures.Get(dirt);
      t[1] = d ? d : clear;
      t[2] = Tex(m, "_PaintTex", clear);
      meshProgram.Set("u_float0", m.GetFloat("_AlphaTex", 1));
      break;
    }
    case ShaderKind::Liquid: {
      t[0] = Tex(m, "_MainTex", white);
      Color c = m.color();
      Color surface(std::min(1.0f, c.r * 1.25f + 0.08f), std::min(1.0f, c.g * 1.25f + 0.08f),
                    std::min(1.0f, c.b * 1.25f + 0.08f), c.a);
      meshProgram.Set("u_color1", m.GetColor("_SurfaceColor", surface).ToVector());
      break;
    }
    case ShaderKind::CookedFinish:
      t[0] = Tex(m, "_MainTex", white);
      meshProgram.Set("u_float0", m.GetFloat("_PlusAlpha", 0));
      break;
    default:
      t[0] = Tex(m, "_MainTex", white);
      break;
  }
  for (int i = 0; i < 4; ++i) {
    glActiveTexture(GL_TEXTURE0 + i);
    glBindTexture(GL_TEXTURE_2D, t[i]);
  }
  meshProgram.Set("u_kind", static_cast<int>(m.kind));
  meshProgram.Set("u_color", m.color().ToVector());
  meshProgram.Set("u_smooth", m.GetFloat("_Smooth", 0) > 0.5f ? 1 : 0);
  meshProgram.Set("u_mainST", m.GetColor("_MainTex_ST", Color(1, 1, 0, 0)).ToVector());
  if (m.kind == ShaderKind::Additive)
    glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
  else
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void GlRenderer::Impl::DrawItems(std::vector<DrawItem>& items, bool /*blendedPass*/) {
  if (items.empty()) return;
  // Every instance of the pass in one upload; batches then point into it.
  instances.clear();
  for (const DrawItem& item : items)
    instances.push_back({item.model, Vector4(item.fillLevel, 0, 0, 0)});
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  size_t bytes = instances.size() * sizeof(InstanceData);
  if (bytes > instanceCapacity) instanceCapacity = bytes * 2;
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());

  const Material* bound = nullptr;
  for (size_t first = 0; first < items.size();) {
    size_t last = first + 1;
    while (last < items.size() && SameBatch(items[first], items[last])) ++last;
    const DrawItem& item = items[first];
    const GlMesh::Range& range = item.mesh->submeshes[item.submesh];
    if (range.count > 0) {
      if (item.material != bound) {
        BindMaterial(item);
        bound = item.material;
      }
      glBindVertexArray(item.mesh->vao);
      glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
      const size_t base = first * sizeof(InstanceData);
      for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(kInstanceAttribute + c, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              reinterpret_cast<void*>(base + c * sizeof(Vector4)));
      glVertexAttribPointer(kInstanceAttribute + 4, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                            reinterpret_cast<void*>(base + offsetof(InstanceData, extra)));
      // Front faces wind clockwise as the camera sees them; a mirroring scale flips that.
      // (Set even without culling: the Liquid kind colours the faces it sees from behind.)
      glFrontFace(glm::determinant(glm::mat3(item.model)) < 0 ? GL_CCW : GL_CW);
      if (item.material->cullBackFaces) {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
      } else {
        glDisable(GL_CULL_FACE);
      }
      GLsizei count = static_cast<GLsizei>(last - first);
      glDrawElementsInstanced(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                              reinterpret_cast<void*>(range.offset), count);
      ++stats.drawCalls;
      stats.triangles += range.count / 3 * count;
    }
    first = last;
  }
  glBindVertexArray(0);
}

bool GlRenderer::ReadPixels(Image& out) const {
  const Impl& s = *impl_;
  if (!s.ready || s.viewport.width <= 0 || s.viewport.height <= 0) return false;
  out.width = s.viewport.width;
  out.height = s.viewport.height;
  out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(s.viewport.x, s.viewport.y, out.width, out.height, GL_RGBA, GL_UNSIGNED_BYTE,
               out.rgba.data());
  // The window has no alpha to speak of: a screenshot is opaque.
  for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
  out.MarkDirty();
  return glGetError() == GL_NO_ERROR;
}

bool GlRenderer::Screenshot(const std::string& path) const {
  Image image;
  if (!ReadPixels(image)) {
    Debug::LogError(Str("screenshot: cannot read the frame for ", path));
    return false;
  }
  if (!WritePng(image, path)) {
    Debug::LogError(Str("screenshot: cannot write ", path));
    return false;
  }
  return true;
}

}  // namespace engine
