// Canvases: the roots that UI elements draw on, and the scaler that maps canvas
// units to screen pixels from a reference resolution.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/ui/rect.h"

namespace engine {
class Camera;
}

namespace engine::ui {

enum class RenderMode {
  ScreenSpaceOverlay,  // drawn over everything; the root spans the screen, world = screen pixels
  ScreenSpaceCamera,   // placed planeDistance in front of worldCamera, filling its view
  WorldSpace,          // an ordinary object in the world; its own RectTransform sizes it
};

class CanvasScaler;

class Canvas : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera;     // ScreenSpaceCamera (and WorldSpace ray casts); null: as overlay
  float planeDistance = 100;   // ScreenSpaceCamera: distance from the camera
  bool receivesEvents = true;  // false: pointer events pass through (effect layers)
  // A nested canvas draws with its own order only when this is set.
  bool overrideSorting = false;

  // Draw order among canvases: higher on top.
  int sortingOrder() const { return sortingOrder_; }
  // On a nested canvas this also turns overrideSorting on, so the order takes effect.
  void SetSortingOrder(int order);

  bool isRootCanvas() const;
  // The CanvasScaler on this canvas's object, if any (kept while its component list holds).
  CanvasScaler* scaler() const;
  Canvas* rootCanvas();
  // The order this canvas draws with (its own when root or overriding, else its parent's).
  int EffectiveSortingOrder();
  // Screen pixels per canvas unit (from the CanvasScaler of the root canvas; 1 without one).
  float scaleFactor();
  // The root's size in canvas units: the screen divided by the scale factor.
  Vector2 canvasSize();
  // The camera that projects this canvas, or null for an overlay (or a camera canvas with none).
  Camera* ProjectingCamera();

  // Lays out the root's Transform (screen centre and scale, or in front of the camera).
  void SyncRoot();

  void Awake() override;

 private:
  // The canvases above this one, kept while the objects up the chain and their
  // component lists stay the same: the largest of their change stamps says so.
  void ReadChain() const;

  int sortingOrder_ = 0;
  mutable uint64_t chainKey_ = 0;
  mutable Canvas* parentCanvas_ = nullptr;  // the nearest canvas above
  mutable Canvas* topCanvas_ = nullptr;     // the furthest, or this one
  mutable uint64_t scalerKey_ = 0;          // the component list scaler_ was read from
  mutable CanvasScaler* scaler_ = nullptr;
};

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler : public Component {
 public:
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{800, 600};  // canvas units the reference screen spans
  float matchWidthOrHeight = 0;           // 0 fits the width, 1 the height, between: blended
  float constantScaleFactor = 1;          // ConstantPixelSize only
  float referencePixelsPerUnit = 100;     // sprite pixels per canvas unit at native size

  // Screen pixels per canvas unit for a screen of this size.
  float ScaleFactorFor(Vector2 screenSize) const;
  float scaleFactor() const;  // for the current screen

 private:
  // The last answer and what it was worked out from: every layout asks, and
  // the blend takes a logarithm and a power.
  struct Memo {
    Vector2 screen{-1, -1};
    Vector2 reference{0, 0};
    float match = 0;
    float factor = 1;
  };
  mutable Memo memo_;
};

}  // namespace engine::ui
