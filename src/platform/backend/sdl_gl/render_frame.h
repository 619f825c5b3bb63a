// One frame's draw list: everything the GL renderer needs to draw a frame,
// copied out of the world on the game thread (FrameBuilder) so that the render
// thread can draw it while the game steps the next frame. Nothing here points
// into the world: meshes and textures travel as ids, with a copy of their data
// when it is new or changed, and the render thread never writes back.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/sdl_gl/game_viewport.h"
#include "platform/backend/sdl_gl/ui_geometry.h"
#include "platform/engine/fx/line_renderer.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/font.h"
#include "platform/engine/render/light.h"
#include "platform/engine/render/material.h"
#include "platform/engine/render/mesh.h"
#include "platform/engine/sprite.h"

namespace engine {

inline constexpr int kMaxPointLights = 8;

// Ids the builder hands out, never reused within a process run; 0 is "none".
using MeshId = uint32_t;
using TextureId = uint32_t;

struct LightSet {
  Vector3 keyDir{0, -1, 0};
  Vector3 keyColor{0, 0, 0};
  int pointCount = 0;
  std::array<Vector4, kMaxPointLights> pointPosRange{};
  std::array<Vector3, kMaxPointLights> pointColor{};
};

// A texture's pixels as they are this frame (RGBA8, rows bottom to top).
struct TextureUpload {
  TextureId id = 0;
  int width = 0, height = 0;
  bool linear = true, repeat = true;
  std::vector<uint8_t> rgba;
};

struct MeshUpload {
  MeshId id = 0;
  std::shared_ptr<const Mesh> mesh;  // a copy, the game's own may change at once
};

// What a mesh material binds, read once a frame per material. A texture id of 0
// draws the slot's default: white for the first, transparent for the others.
struct MaterialState {
  uintptr_t key = 0;  // the material's address: equal keys batch together
  ShaderKind kind = ShaderKind::Lit;
  int renderQueue = 2000;
  bool blended = false;
  bool cullBackFaces = false;
  bool smooth = false;
  std::array<TextureId, 4> textures{};
  Vector4 color{1, 1, 1, 1};
  Vector4 color1{1, 1, 1, 1};  // cooked or liquid surface colour
  Vector4 color2{1, 1, 1, 1};  // burnt colour
  Vector4 mainST{1, 1, 0, 0};
  float float0 = 0;  // _AlphaTex or _PlusAlpha
};

struct MeshDraw {
  MeshId mesh = 0;
  int submesh = 0;
  uint32_t material = 0;  // into RenderFrame::materials
  Matrix4x4 model{1.0f};
  float distance = 0;  // from the camera, for sorting blended draws
  float fillLevel = 0;
};

struct ParticleQuad {
  Vector3 centre;
  float half = 0;
  float rotation = 0;  // degrees
  Color color;
};

enum class BatchBlend { Alpha, Additive };

// A particle system or a camera-facing strip, in the order they draw.
struct EffectDraw {
  bool particles = false;  // else a strip of line or trail vertices
  TextureId texture = 0;   // 0: the soft dot (particles) or white (strips)
  BatchBlend blend = BatchBlend::Alpha;
  Color tint = Color::White();
  size_t first = 0, count = 0;  // into the frame's particles or strips
};

// A UI image or text with its shadows and outlines.
struct UiDraw {
  Matrix4x4 m{1.0f};
  Color color;
  size_t firstEffect = 0, effectCount = 0;  // into RenderFrame::uiEffects, drawn first
  bool text = false;
  // An image: its shape (the sprite's region is filled in from the atlas).
  UiImageShape shape;
  SpritePtr sprite;
  // A text: what it shows, laid out with the chosen font on the render side.
  std::string shown;
  bool richText = false;
  FontPtr font;
  TextLayoutSettings settings;
  bool truncate = false;
  float lean = 0;
  uintptr_t layoutKey = 0;  // the Text's address: a layout is reused while nothing changed
};

struct UiEffect {
  Vector2 offset;
  Color color;
};

struct UiGroup {
  bool worldSpace = false;      // among the meshes (depth tested); else over them
  size_t first = 0, count = 0;  // into RenderFrame::ui
};

struct CameraPass {
  int x = 0, y = 0, width = 0, height = 0;  // pixels in the drawable
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color background;
  Vector3 eye, right, up;
  Matrix4x4 viewProj{1.0f};
  std::vector<MeshDraw> meshes;     // in the order found; the renderer sorts
  std::vector<EffectDraw> effects;  // far first
  std::vector<uint32_t> canvases;   // into RenderFrame::uiGroups
};

struct RenderFrame {
  int drawableWidth = 0, drawableHeight = 0;
  GameViewport viewport;
  LightSet lights;
  RenderSettings settings;
  std::vector<CameraPass> cameras;  // by depth
  std::vector<MaterialState> materials;
  std::vector<ParticleQuad> particles;
  std::vector<StripVertex> strips;
  std::vector<UiDraw> ui;
  std::vector<UiEffect> uiEffects;
  std::vector<UiGroup> uiGroups;
  std::vector<uint32_t> overlayCanvases;  // into uiGroups, in sort order
  std::vector<std::string> overlayLines;  // the F3 statistics
  int meshRenderers = 0;

  // Data that changed since the last frame handed over, applied before drawing.
  std::vector<MeshUpload> meshUploads;
  std::vector<TextureUpload> textureUploads;
  std::vector<MeshId> freedMeshes;
  std::vector<TextureId> freedTextures;

  // Written as a PNG once drawn (empty: none).
  std::string screenshotPath;
};

// `next` replaces `older`, which was never drawn: it takes over what `older`
// had to send that `next` neither sends anew nor frees, sent first.
void CarryOver(RenderFrame& older, RenderFrame& next);

}  // namespace engine
