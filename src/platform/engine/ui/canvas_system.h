// Keeps every canvas laid out and answers what is drawn, in which order: the
// renderer draws DrawList() front to back as given, and ray casts walk it backwards.
#pragma once

#include <vector>

#include "platform/engine/ui/rect.h"
#include "platform/engine/world.h"

namespace engine::ui {

class Canvas;
class Graphic;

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
  std::vector<Ref<Canvas>> canvases_;  // creation order
};

}  // namespace engine::ui
