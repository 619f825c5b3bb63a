// Keeps every canvas laid out and answers what is drawn, in which order: the
// renderer draws DrawList() front to back as given, and ray casts walk it backwards.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/ui/rect.h"
#include "platform/engine/world.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class Canvas;
class Graphic;
class RectTransform;

// One canvas's graphics in draw order (a nested canvas that overrides sorting
// forms its own group).
struct CanvasDrawGroup {
  Canvas* canvas = nullptr;  // the canvas (root or overriding nested one)
  int sortingOrder = 0;
  bool overlay = true;             // screen-space overlay: drawn after the 3D scene
  std::vector<Graphic*> graphics;  // active and enabled, in hierarchy order (later on top)
};

class CanvasSystem : public System {
 public:
  static constexpr SystemPhase kPhase = SystemPhase::PostLateUpdate;

  void Tick(World& world) override;  // lays out every canvas

  // Lays out every canvas tree now (the root, then every RectTransform below it,
  // hidden ones too).
  void LayoutAll(World& world);
  // Camera and world-space canvases first (by order), then overlays by order;
  // equal orders keep the order the canvases were made in.
  std::vector<CanvasDrawGroup> DrawList(World& world);
  // The same in a list the system keeps and reuses, valid until the next call
  // (ray casts ask every frame).
  const std::vector<CanvasDrawGroup>& ReusedDrawList(World& world);

  void Register(Canvas* canvas);  // every canvas, when it wakes

 private:
  // What a walk over the canvas trees needs of each object, remembered from the
  // last walk in visiting order. An entry holds while the object's component list
  // is unchanged (its stamp, checked at each visit), so a walk looks no component
  // up by type again.
  class NodeCache {
   public:
    struct Node {
      GameObject* go = nullptr;
      RectTransform* rect = nullptr;  // its RectTransform, if any
      Canvas* canvas = nullptr;       // its Canvas, if any
      uint64_t componentsStamp = 0;   // of the list it was read from
      size_t firstGraphic = 0;        // into graphics(): its Graphic components, in order
      size_t graphicCount = 0;
    };
    void Begin() { cursor_ = 0; }
    Node For(GameObject* go);  // a copy: the cache may grow while the caller uses it
    Graphic* graphic(size_t i) const { return graphics_[i]; }

   private:
    std::vector<Node> nodes_;
    std::vector<Graphic*> graphics_;
    size_t cursor_ = 0;  // the next node of the walk under way
  };
  void LayoutTree(GameObject* go, const Rect& parentRect, NodeCache& nodes);
  void Collect(GameObject* go, int group, std::vector<CanvasDrawGroup>& out);
  void DrawListInto(World& world, std::vector<CanvasDrawGroup>& groups);
  std::vector<CanvasDrawGroup> reused_;            // ReusedDrawList's
  std::vector<std::vector<Graphic*>> spareLists_;  // emptied graphics lists, kept for their room

  // What the roots' layout depends on besides the trees: how each is shown
  // and scaled (public fields, which no change stamp follows).
  struct RootLook {
    Canvas* canvas;
    int renderMode;
    Camera* camera;
    float planeDistance;
    float scaleFactor;
    Matrix4x4 projection;
    uint64_t cameraPose;  // the chain stamps of the camera and of the root itself
    uint64_t rootPose;
    Rect parentRect;  // of the rect the root sits in, if any
    bool operator==(const RootLook&) const = default;
  };
  void ReadRoots(World& world);
  static RootLook LookOf(Canvas* canvas);

  // One root canvas's tree as it was last laid out: while nothing below the
  // root drew a layout stamp since, and the root is shown as it was, laying
  // it out again would change nothing.
  struct Tree {
    Canvas* canvas = nullptr;
    uint64_t laidOutStamp = 0;
    int width = -1, height = -1;
    RootLook look{};
    NodeCache nodes;    // every object below the root
    bool seen = false;  // scratch: still a root in this pass
  };

  std::vector<Ref<Canvas>> canvases_;  // creation order
  std::vector<Canvas*> roots_;         // scratch: the root canvases of one pass
  // The last full layout: the last layout stamp handed out when it ended, the
  // screen and the roots' looks. While all are the same, a layout has nothing to do.
  uint64_t laidOutStamp_ = 0;
  int laidOutWidth_ = -1, laidOutHeight_ = -1;
  std::vector<RootLook> laidOutRoots_;
  std::vector<RootLook> rootLooks_;  // scratch
  std::vector<Tree> trees_;          // the root canvases' trees, in no order
  NodeCache drawNodes_;              // the active ones, for the draw list
};

}  // namespace engine::ui
