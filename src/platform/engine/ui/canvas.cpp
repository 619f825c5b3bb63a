/*
 * Finds where a canvas sits among nested canvases and derives its draw order, scale and camera
 * from that. ReadChain fills the mutable parent and top pointers, and isRootCanvas and rootCanvas
 * call it before using them, so the other methods see the present hierarchy. Scale flows from the
 * CanvasScaler on the root canvas through scaleFactor into canvasSize and SyncRoot, which places a
 * root canvas that is not in world space. Awake registers the canvas before that first placement.
 */
#include "platform/engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/ui/canvas_system.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/rect_transform.h"

namespace engine::ui {

void Canvas::SetSortingOrder(int order) {
  sortingOrder_ = order;
  if (!isRootCanvas()) overrideSorting = true;
}

// Takes the largest stamp up the chain as the key, which relies on newer stamps being larger than
// older ones. Matching the last key skips the component lookups.
void Canvas::ReadChain() const {
  uint64_t key = gameObject()->transform().parentStamp();
  for (const GameObject* o = gameObject()->parent(); o; o = o->parent())
    key = std::max({key, o->transform().parentStamp(), o->componentsStamp()});
  if (key == chainKey_) return;
  chainKey_ = key;
  parentCanvas_ = nullptr;
  topCanvas_ = const_cast<Canvas*>(this);
  // Goes on past the first canvas found: parentCanvas_ keeps the nearest, while topCanvas_ is
  // overwritten until it holds the furthest.
  for (const GameObject* o = gameObject()->parent(); o; o = o->parent())
    if (auto* c = o->GetComponent<Canvas>()) {
      if (!parentCanvas_) parentCanvas_ = c;
      topCanvas_ = c;
    }
}

CanvasScaler* Canvas::scaler() const {
  if (scalerKey_ != gameObject()->componentsStamp()) {
    // A missing scaler is remembered as null too, so it is looked up again only when the stamp
    // changes.
    scalerKey_ = gameObject()->componentsStamp();
    scaler_ = gameObject()->GetComponent<CanvasScaler>();
  }
  return scaler_;
}

bool Canvas::isRootCanvas() const {
  ReadChain();
  return !parentCanvas_;
}

Canvas* Canvas::rootCanvas() {
  ReadChain();
  return topCanvas_;
}

int Canvas::EffectiveSortingOrder() {
  // isRootCanvas must run first: it refreshes parentCanvas_, which is then non-null on the next
  // line.
  if (isRootCanvas() || overrideSorting) return sortingOrder_;
  return parentCanvas_->EffectiveSortingOrder();
}

float Canvas::scaleFactor() {
  Canvas* root = rootCanvas();
  CanvasScaler* scaler = root->scaler();
  if (!scaler || !scaler->enabled()) return 1.0f;
  return scaler->scaleFactor();
}

Vector2 Canvas::canvasSize() {
  const ScreenState& s = world().screen();
  float k = scaleFactor();
  return Vector2(static_cast<float>(s.width), static_cast<float>(s.height)) / (k > 0 ? k : 1.0f);
}

Camera* Canvas::ProjectingCamera() {
  Canvas* root = rootCanvas();
  switch (root->renderMode) {
    case RenderMode::ScreenSpaceOverlay:
      return nullptr;
    case RenderMode::ScreenSpaceCamera:
      return root->worldCamera.get();
    case RenderMode::WorldSpace:
      return root->worldCamera ? root->worldCamera.get() : Camera::main();
  }
  return nullptr;
}

namespace {
// A root canvas under a plain object still ends up at the scale it needs in the world.
Vector3 ParentScale(const Transform& t) {
  Vector3 s = t.parent() ? t.parent()->lossyScale() : Vector3(1);
  return glm::max(glm::abs(s), Vector3(1e-6f)) * glm::sign(s);
}
}  // namespace

void Canvas::SyncRoot() {
  if (!isRootCanvas() || renderMode == RenderMode::WorldSpace) return;
  const ScreenState& s = world().screen();
  Vector2 screen(static_cast<float>(s.width), static_cast<float>(s.height));
  float k = scaleFactor();
  Transform& t = transform();
  Camera* cam = renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.get() : nullptr;
  if (!cam) {
    // Overlay: canvas units scaled to pixels, the pivot at the screen centre.
    t.SetPosition({screen.x * 0.5f, screen.y * 0.5f, 0});
    t.SetRotation(Identity());
    // Divides out the parent's scale: with k 2 under a parent scaled 4, the local scale is 0.5 and
    // the world scale 2.
    t.SetLocalScale(Vector3(k) / ParentScale(t));
    return;
  }
  // In front of the camera, facing it, sized so the canvas fills its view.
  Vector3 centre = cam->ScreenToWorldPoint({screen.x * 0.5f, screen.y * 0.5f, planeDistance});
  Vector3 top = cam->ScreenToWorldPoint({screen.x * 0.5f, screen.y, planeDistance});
  // Centre to top edge spans half the screen height: 54 world units over 540 pixels gives 0.1 per
  // pixel. A zero height gives 1 instead of dividing by it.
  float worldPerPixel = screen.y > 0 ? glm::length(top - centre) / (screen.y * 0.5f) : 1.0f;
  t.SetPosition(centre);
  t.SetRotation(cam->transform().rotation());
  t.SetLocalScale(Vector3(worldPerPixel * k) / ParentScale(t));
}

void Canvas::Awake() {
  // The systems that lay out, draw and deliver events exist once a canvas does.
  world().GetSystem<CanvasSystem>().Register(this);
  world().GetSystem<EventSystem>();
  if (!gameObject()->GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
  SyncRoot();
}

float CanvasScaler::ScaleFactorFor(Vector2 screenSize) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return constantScaleFactor;
  // Zero or negative sizes would break the divisions and logarithms below, so they give a neutral
  // scale.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenSize.x <= 0 ||
      screenSize.y <= 0)
    return 1.0f;
  // Blend the width and height ratios logarithmically, so matching 0.5 of a screen
  // twice as wide and half as high keeps the scale at 1.
  if (memo_.screen == screenSize && memo_.reference == referenceResolution &&
      memo_.match == matchWidthOrHeight)
    return memo_.factor;
  // For a 1600x600 screen, an 800x600 reference and match 0.5, the logs are 1 and 0, the blend 0.5
  // and the factor about 1.41.
  float logW = std::log2(screenSize.x / referenceResolution.x);
  float logH = std::log2(screenSize.y / referenceResolution.y);
  float match = Mathf::Clamp01(matchWidthOrHeight);
  // Keeps the unclamped match because the check above compares the raw field; a clamped copy would
  // miss whenever the field lies outside 0..1.
  memo_ = {screenSize, referenceResolution, matchWidthOrHeight,
           std::exp2(logW + (logH - logW) * match)};
  return memo_.factor;
}

float CanvasScaler::scaleFactor() const {
  const ScreenState& s = world().screen();
  return ScaleFactorFor({static_cast<float>(s.width), static_cast<float>(s.height)});
}

}  // namespace engine::ui
