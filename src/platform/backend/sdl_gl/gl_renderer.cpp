/*
 * Draws a frame's draw list with GL. Draw first applies the list's frees and uploads, clears the
 * drawable, then runs the camera passes and finally the overlay canvases and text; Render does the
 * same with a list it builds itself from the world. Within a pass, Sort splits the mesh draws into
 * opaque and blended lists, DrawMeshes sets the state they share, and DrawItems merges equal
 * neighbours into instanced calls. Until Initialize has succeeded, the drawing and reading methods
 * return without calling GL.
 */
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
#include "platform/engine/log.h"
#include "platform/engine/render/png.h"

namespace engine {

namespace {

// What each instance of a batched draw carries (attributes 4 to 8).
struct InstanceData {
  // Read as four vectors of 16 bytes, with extra as the fifth at offset 64, so an instance takes
  // 80 bytes. The attribute pointers in DrawItems rely on this layout.
  Matrix4x4 model;
  Vector4 extra;  // x: Liquid surface height
};

Vector3 Rgb(const Color& c) {
  return {c.r, c.g, c.b};
}

}  // namespace

// Holds all of the renderer's state, so that Shutdown can drop it by swapping in a new object.
struct GlRenderer::Impl {
  bool ready = false;
  GameViewport viewport;  // of the last frame drawn
  GlProgram meshProgram;
  GlMeshCache meshes;
  GlTextureCache textures;
  GlBatch batch;
  GlUiRenderer ui;
  GlEffectsRenderer effects;
  RenderStats stats;
  GLuint instanceBuffer = 0;
  // In bytes, and it only grows; DrawItems doubles the need when it is exceeded.
  size_t instanceCapacity = 0;
  std::vector<InstanceData> instances;
  // A mesh part with its material, in a camera pass's draw order.
  struct Item {
    // These pointers borrow from the mesh cache and the frame. Sort refills the lists for each
    // pass, so they are read only while that frame is being drawn.
    const GlMesh* mesh;
    const MeshDraw* draw;
    const MaterialState* material;
    // The order in which the pass's walk first met the material and the mesh:
    // opaque draws are grouped by these rather than by address, so that
    // surfaces at equal depth overlap the same way in every run.
    int materialOrder;
    int meshOrder;
  };
  std::vector<Item> opaque, blended;
  std::unordered_map<uint64_t, int> firstMet;  // scratch for Item's orders

  // For Render(World&): the list built and drawn on the calling thread.
  FrameBuilder builder;
  // SetTarget and SetOverlayLines write here too, so they affect Render alone; a list given
  // straight to Draw carries its own size, viewport and lines.
  RenderFrame direct;

  bool warm = false;  // the effects' states have been drawn once

  GLsync fences[2] = {nullptr, nullptr};  // the last two frames' ends, by frame parity
  int64_t endedFrames = 0;

  // Calls GL, so the context has to be current when the renderer is destroyed or shut down.
  ~Impl() {
    if (instanceBuffer) glDeleteBuffers(1, &instanceBuffer);
    for (GLsync& f : fences)
      if (f) glDeleteSync(f);
  }

  void Apply(RenderFrame& frame);
  void DrawCamera(const RenderFrame& frame, const CameraPass& pass);
  void DrawMeshes(const RenderFrame& frame, const CameraPass& pass);
  void Sort(const RenderFrame& frame, const CameraPass& pass);
  void DrawItems(const std::vector<Item>& items);
  void BindMaterial(const MaterialState& m);
  GLuint Tex(TextureId id, GLuint fallback) const {
    GLuint t = id ? textures.Get(id) : 0;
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
void GlRenderer::SetOverlayLines(std::vector<std::string> lines) {
  impl_->direct.overlayLines = std::move(lines);
}

// The batch comes before the UI and effects renderers because both are handed it. After a failed
// step ready stays false, and the objects already made are released with the Impl.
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

// Runs once per Impl; after Shutdown and a new Initialize it draws again.
void GlRenderer::WarmUp() {
  Impl& s = *impl_;
  if (!s.ready || s.warm) return;
  s.effects.WarmUp();
  s.warm = true;
}

// The fresh Impl is not ready, so drawing calls do nothing until Initialize succeeds again.
void GlRenderer::Shutdown() {
  impl_ = std::make_unique<Impl>();
}

void GlRenderer::SetTarget(int drawableWidth, int drawableHeight, const GameViewport& viewport) {
  impl_->direct.drawableWidth = drawableWidth;
  impl_->direct.drawableHeight = drawableHeight;
  impl_->direct.viewport = viewport;
}

// Keeps the CPU at most about two frames ahead of the GPU. Call it once per frame, after the
// frame's drawing: the third call, number 2, takes slot 0, waits for the fence of frame 0 and puts
// its own there. The first two calls find empty slots and do not wait.
void GlRenderer::EndFrame() {
  Impl& s = *impl_;
  if (!s.ready) return;
  GLsync& slot = s.fences[s.endedFrames++ % 2];  // holds the frame two before this one
  if (slot) {
    constexpr GLuint64 kOneSecond = 1'000'000'000;
    // The flush bit makes sure the fence itself gets to the GPU, without which the wait might not
    // end early. The result is not looked at: after one second the frame goes on regardless.
    glClientWaitSync(slot, GL_SYNC_FLUSH_COMMANDS_BIT, kOneSecond);
    glDeleteSync(slot);
  }
  slot = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

void GlRenderer::Render(World& world) {
  Impl& s = *impl_;
  if (!s.ready) return;
  s.builder.Build(world, s.direct);
  Draw(s.direct);
}

// Lists hold only what changed since the list before, so they must be applied in the order they
// were built, with none left out. Frees go first, so an id in both lists would end up uploaded,
// not freed.
void GlRenderer::Impl::Apply(RenderFrame& frame) {
  for (MeshId id : frame.freedMeshes) meshes.Free(id);
  for (TextureId id : frame.freedTextures) textures.Free(id);
  for (const MeshUpload& up : frame.meshUploads) meshes.Apply(up);
  for (const TextureUpload& up : frame.textureUploads) textures.Apply(up);
  // Drawn again (a paused window) the frame has nothing more to send.
  frame.freedMeshes.clear();
  frame.freedTextures.clear();
  frame.meshUploads.clear();
  frame.textureUploads.clear();
}

void GlRenderer::Draw(RenderFrame& frame) {
  Impl& s = *impl_;
  if (!s.ready) return;
  s.Apply(frame);
  // ReadPixels needs this after the frame itself may be gone.
  s.viewport = frame.viewport;
  s.stats.drawCalls = 0;
  s.stats.triangles = 0;
  s.stats.meshRenderers = frame.meshRenderers;
  s.batch.ResetStats();

  // Bars around the game are black.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // glClear obeys the scissor box and the depth mask, so both are reset before it; a leftover
  // scissor would leave the bars uncleared.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, frame.drawableWidth, frame.drawableHeight);
  glClearColor(0, 0, 0, 1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  const GameViewport& viewport = frame.viewport;
  // With no camera to clear it, the game's area is filled dark grey, which sets it apart from the
  // black bars.
  if (frame.cameras.empty()) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
    glClearColor(0.05f, 0.05f, 0.05f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
  }
  s.ui.BeginFrame();
  for (const CameraPass& pass : frame.cameras) s.DrawCamera(frame, pass);
  // Each camera pass set its own viewport, so the whole game area is restored for the overlay.
  glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
  s.ui.DrawOverlayCanvases(frame, viewport);
  if (!frame.overlayLines.empty()) s.ui.DrawOverlayText(frame.overlayLines, viewport);

  // Added, not assigned: DrawItems has already counted the mesh calls of this frame.
  s.stats.drawCalls += s.batch.drawCalls();
  s.stats.meshUploads = s.meshes.uploads();
  s.stats.textureUploads = s.textures.uploads();
}

// Opaque meshes come first, then blended ones, effects and the camera's canvases, each drawn over
// the ones before. The scissor is needed for the clear, which ignores the viewport. Skybox clears
// to the background colour just as SolidColor does, and flags outside the three tested here clear
// nothing, so the pass draws over what earlier cameras left.
void GlRenderer::Impl::DrawCamera(const RenderFrame& frame, const CameraPass& pass) {
  glViewport(pass.x, pass.y, pass.width, pass.height);
  glEnable(GL_SCISSOR_TEST);
  glScissor(pass.x, pass.y, pass.width, pass.height);
  glDepthMask(GL_TRUE);
  GLbitfield clearBits = 0;
  if (pass.clearFlags == CameraClearFlags::SolidColor ||
      pass.clearFlags == CameraClearFlags::Skybox) {
    const Color& c = pass.background;
    glClearColor(c.r, c.g, c.b, 1);
    clearBits = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
  } else if (pass.clearFlags == CameraClearFlags::Depth) {
    clearBits = GL_DEPTH_BUFFER_BIT;
  }
  if (clearBits) glClear(clearBits);
  glDisable(GL_SCISSOR_TEST);

  Sort(frame, pass);
  if (!opaque.empty() || !blended.empty()) DrawMeshes(frame, pass);
  effects.Draw(frame, pass);
  ui.DrawCameraCanvases(frame, pass);
}

void GlRenderer::Impl::Sort(const RenderFrame& frame, const CameraPass& pass) {
  opaque.clear();
  blended.clear();
  firstMet.clear();
  // Materials and meshes share the map: a mesh's key has the top bit set.
  auto order = [this](uint64_t key) {
    // A new key gets the map's size before insertion as its number. Material 5 with mesh 9 and
    // then material 5 with mesh 2 give material 0, mesh 1 and mesh 2 in turn.
    return firstMet.try_emplace(key, static_cast<int>(firstMet.size())).first->second;
  };
  for (const MeshDraw& d : pass.meshes) {
    const GlMesh* mesh = meshes.Get(d.mesh);
    // Draws whose mesh is not in the cache, or whose part it lacks, are left out. The material
    // index is not checked and must lie within the frame's list.
    if (!mesh || d.submesh >= static_cast<int>(mesh->submeshes.size())) continue;
    const MaterialState* m = &frame.materials[d.material];
    (m->blended ? blended : opaque)
        .push_back({mesh, &d, m, order(d.material), order(uint64_t{1} << 63 | d.mesh)});
  }
  // Puts equal material, mesh and part side by side, as DrawItems merges only neighbours.
  std::stable_sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) {
    if (a.material->renderQueue != b.material->renderQueue)
      return a.material->renderQueue < b.material->renderQueue;
    if (a.materialOrder != b.materialOrder) return a.materialOrder < b.materialOrder;
    if (a.meshOrder != b.meshOrder) return a.meshOrder < b.meshOrder;
    return a.draw->submesh < b.draw->submesh;
  });
  // Blending depends on order, so within a queue the farthest goes first, and equal distances keep
  // the list's order.
  std::stable_sort(blended.begin(), blended.end(), [](const Item& a, const Item& b) {
    if (a.material->renderQueue != b.material->renderQueue)
      return a.material->renderQueue < b.material->renderQueue;
    return a.draw->distance > b.draw->distance;
  });
}

void GlRenderer::Impl::DrawMeshes(const RenderFrame& frame, const CameraPass& pass) {
  const LightSet& lights = frame.lights;
  meshProgram.Use();
  meshProgram.Set("u_viewProj", pass.viewProj);
  meshProgram.Set("u_cameraPos", pass.eye);
  const RenderSettings& rs = frame.settings;
  bool sky = rs.ambientMode == AmbientMode::Skybox;
  meshProgram.Set("u_ambientSky", sky ? 1 : 0);
  // One uniform serves both modes: the sky colour in Skybox mode, otherwise the flat ambient
  // colour.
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
  // These units match the order in which BindMaterial binds its four textures.
  meshProgram.Set("u_tex0", 0);
  meshProgram.Set("u_tex1", 1);
  meshProgram.Set("u_tex2", 2);
  meshProgram.Set("u_tex3", 3);

  glEnable(GL_DEPTH_TEST);
  // A surface at equal depth passes and covers the earlier one, which is why the opaque order has
  // to be repeatable.
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  DrawItems(opaque);
  glEnable(GL_BLEND);
  // Blended surfaces are still tested against opaque depth but write none, so they do not hide one
  // another or the effects drawn later.
  glDepthMask(GL_FALSE);
  DrawItems(blended);
  // The next depth clear would do nothing with the mask still off.
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
}

void GlRenderer::Impl::BindMaterial(const MaterialState& m) {
  GLuint white = textures.white(), clear = textures.clear();
  // All four units are bound for each material, so none keeps a texture of the one before.
  GLuint t[4] = {Tex(m.textures[0], white), Tex(m.textures[1], clear), Tex(m.textures[2], clear),
                 Tex(m.textures[3], clear)};
  // Only the kinds listed set these extra uniforms; for others they keep the last material's
  // values. A kind that starts to read one needs a case here.
  switch (m.kind) {
    case ShaderKind::PaintedFood:
      meshProgram.Set("u_color1", m.color1);
      meshProgram.Set("u_color2", m.color2);
      break;
    case ShaderKind::DirtFade:
    case ShaderKind::CookedFinish:
      meshProgram.Set("u_float0", m.float0);
      break;
    case ShaderKind::Liquid:
      meshProgram.Set("u_color1", m.color1);
      break;
    default:
      break;
  }
  for (int i = 0; i < 4; ++i) {
    glActiveTexture(GL_TEXTURE0 + i);
    glBindTexture(GL_TEXTURE_2D, t[i]);
  }
  meshProgram.Set("u_kind", static_cast<int>(m.kind));
  meshProgram.Set("u_color", m.color);
  meshProgram.Set("u_smooth", m.smooth ? 1 : 0);
  meshProgram.Set("u_mainST", m.mainST);
  // Additive adds the full source colour and leaves the target's alpha as it was. The blend
  // function takes effect only in the blended pass, as blending is off for opaque draws.
  if (m.kind == ShaderKind::Additive)
    glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
  else
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

namespace {
// Draws of the same mesh part with the same material and facing go as one
// instanced call.
bool Mirrored(const Matrix4x4& m) {
  // A scale of (-1, 1, 1) gives -1 and counts as mirrored; (-1, -1, 1) gives 1, a plain rotation,
  // and does not.
  return glm::determinant(glm::mat3(m)) < 0;
}
}  // namespace

void GlRenderer::Impl::DrawItems(const std::vector<Item>& items) {
  if (items.empty()) return;
  // Every instance of the pass in one upload; batches then point into it.
  instances.clear();
  for (const Item& item : items)
    instances.push_back({item.draw->model, Vector4(item.draw->fillLevel, 0, 0, 0)});
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  size_t bytes = instances.size() * sizeof(InstanceData);
  if (bytes > instanceCapacity) instanceCapacity = bytes * 2;
  // Asking for new storage each time lets the GPU go on reading the previous list's instances,
  // where overwriting them could stall. 100 instances need 8000 bytes, so a first such list
  // allocates 16000.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());

  // Starts empty on each call, because effects and UI may have bound other textures since the last
  // one.
  const MaterialState* bound = nullptr;
  for (size_t first = 0; first < items.size();) {
    const Item& item = items[first];
    const bool mirrored = Mirrored(item.draw->model);
    size_t last = first + 1;
    // Only neighbours merge, which keeps the sorted order: parts A A B A take three calls.
    while (last < items.size() && items[last].mesh == item.mesh &&
           items[last].draw->submesh == item.draw->submesh &&
           items[last].material->key == item.material->key &&
           Mirrored(items[last].draw->model) == mirrored)
      ++last;
    const GlMesh::Range& range = item.mesh->submeshes[item.draw->submesh];
    if (range.count > 0) {
      if (!bound || bound->key != item.material->key) {
        BindMaterial(*item.material);
        bound = item.material;
      }
      glBindVertexArray(item.mesh->vao);
      // An attribute pointer records the buffer bound at that moment, so the instance buffer must
      // be bound before the pointers are set.
      glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
      // GL 3.3 has no base instance for a draw, so the pointers are moved instead: a batch
      // starting at item 3 reads from byte 240.
      const size_t base = first * sizeof(InstanceData);
      for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(kInstanceAttribute + c, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              reinterpret_cast<void*>(base + c * sizeof(Vector4)));
      glVertexAttribPointer(kInstanceAttribute + 4, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                            reinterpret_cast<void*>(base + offsetof(InstanceData, extra)));
      // Front faces wind clockwise as the camera sees them; a mirroring scale flips that.
      // (Set even without culling: the Liquid kind colours the faces it sees from behind.)
      glFrontFace(mirrored ? GL_CCW : GL_CW);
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
      // 36 indices drawn for 4 instances count as 48 triangles.
      stats.triangles += range.count / 3 * count;
    }
    first = last;
  }
  glBindVertexArray(0);
}

// Reads the game's area, without the bars, from the back buffer, so call it after Draw and before
// the swap, which leaves that buffer undefined. The image takes the size of the last frame's
// viewport.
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

// Has the same timing rule as ReadPixels. Reading and writing log separate errors, so the log
// tells which of them failed.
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
