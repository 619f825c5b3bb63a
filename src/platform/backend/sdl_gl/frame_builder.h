// Reads a frame's draw list out of the world (game thread): lights, cameras,
// the meshes, effects and canvases each camera sees, and copies of the meshes
// and textures that are new or changed since the last list it made. It only
// reads the world; drawing happens wherever the list is handed.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/backend/sdl_gl/render_frame.h"
#include "platform/engine/ui/canvas_system.h"
#include "platform/engine/world.h"

namespace engine {

class Camera;
class ParticleSystem;
namespace ui {
class Graphic;
}  // namespace ui

class FrameBuilder {
 public:
  // Fills `frame` (cleared first) with what the world shows now.
  void Build(World& world, RenderFrame& frame);
  // Forgets every mesh and texture sent, so the next list sends them all again
  // (a renderer that starts afresh has none of them).
  void Reset();

 private:
  struct SentMesh {
    std::weak_ptr<Mesh> owner;
    uint64_t version = 0;
    MeshId id = 0;
    Bounds bounds;
    int submeshes = 0;
  };
  struct SentTexture {
    std::weak_ptr<Texture2D> owner;
    uint64_t version = 0;
    TextureId id = 0;
  };
  // The entry of a mesh or texture, made anew (with a new id, the old one freed)
  // when it is not the one the entry was made for.
  template <class Sent, class T>
  Sent& SentFor(std::unordered_map<const T*, Sent>& sent, const std::shared_ptr<T>& owner,
                std::vector<uint32_t>& freed);
  const SentMesh* MeshFor(const MeshPtr& mesh, RenderFrame& frame);
  TextureId TextureFor(const TexturePtr& texture, RenderFrame& frame);
  uint32_t MaterialFor(const Material& m, RenderFrame& frame);
  void CollectMeshes(World& world, const Camera& camera, CameraPass& pass, RenderFrame& frame);
  void CollectEffects(World& world, const Camera& camera, CameraPass& pass, RenderFrame& frame);
  void AddParticles(ParticleSystem& ps, CameraPass& pass, RenderFrame& frame);
  void CollectCanvases(World& world, RenderFrame& frame);
  void AddGraphic(ui::Graphic& g, RenderFrame& frame);
  void ForgetFreed(RenderFrame& frame);

  std::unordered_map<const Mesh*, SentMesh> meshes_;
  std::unordered_map<const Texture2D*, SentTexture> textures_;
  std::unordered_map<const Material*, uint32_t> frameMaterials_;  // scratch: this frame's
  // What the camera passes need of each canvas group, in the frame's group order.
  struct GroupLook {
    bool overlay = true;
    const Camera* camera = nullptr;  // the camera a camera canvas belongs to
    uint32_t layer = 0;
  };
  std::vector<GroupLook> groupLooks_;  // scratch
  uint32_t nextId_ = 1;
  int64_t builds_ = 0;
};

// The Render phase of a world shown in a window: builds each frame's draw
// list on the game thread, for the window to hand to its render thread once
// the step is over. Inert until a window switches it on.
class DrawListSystem : public System {
 public:
  static constexpr SystemPhase kPhase = SystemPhase::Render;

  void Tick(World& world) override;  // builds the frame's list when on and drawing each frame
  // The list of the world as it is now, drawn into the current target.
  std::unique_ptr<RenderFrame> Build(World& world);
  // The list the last step built (null when it built none).
  std::unique_ptr<RenderFrame> Take() { return std::move(built_); }

  bool on = false;
  // False: lists are built only when Build is called, as for pictures of chosen
  // moments, whose state does not depend on what was drawn before.
  bool drawEachFrame = true;
  // Where lists draw: the drawable's size and the game's place in it.
  int drawableWidth = 0, drawableHeight = 0;
  GameViewport viewport;
  // Lines shown in a corner over everything (the F3 frame statistics); empty hides it.
  std::vector<std::string> overlayLines;
  FrameBuilder& builder() { return builder_; }

 private:
  FrameBuilder builder_;
  std::unique_ptr<RenderFrame> built_;
};

}  // namespace engine
