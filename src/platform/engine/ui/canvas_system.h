// Keeps every canvas laid out and answers what is drawn, in which order: the
// renderer draws DrawList() front to back as given, and ray casts walk it backwards.
#pragma once

#include <typeinfo>
#include <vector>

#include "platform/engine/ui/rect.h"
#include "platform/engine/world.h"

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

  void Register(Canvas* canvas);  // every canvas, when it wakes

 private:
  // What a layout pass needs of one object, remembered from the last pass. It
  // holds while the object's component list is the same components of the same
  // types (checked each pass), so the pass looks no component up by type again.
  struct LayoutNode {
    GameObject* go = nullptr;
    RectTransform* rect = nullptr;  // its RectTransform, if any
    Canvas* canvas = nullptr;       // its Canvas, if any
    size_t firstKey = 0;            // into keys_
    size_t keyCount = 0;
  };
  struct ComponentKey {
    const Component* component;
    const std::type_info* type;
  };
  void LayoutTree(GameObject* go, const Rect& parentRect);
  const LayoutNode& NodeFor(GameObject* go);

  std::vector<Ref<Canvas>> canvases_;  // creation order
  std::vector<Canvas*> roots_;         // scratch: the root canvases of one pass
  std::vector<LayoutNode> nodes_;      // the objects of the last pass, in visiting order
  std::vector<ComponentKey> keys_;     // the component lists they were read from
  size_t cursor_ = 0;                  // the next node of the pass under way
};

}  // namespace engine::ui
