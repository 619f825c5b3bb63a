/*
 * Builds UI objects, anchors them in their parents and finds where they are on screen.
 * ScreenPointOf goes through ScreenRectOf to ScreenRect, and falls back on the main camera for
 * objects without a RectTransform. A null object gives the optional lookups no value.
 */
#include "platform/engine/ui/ui_layout.h"

#include <algorithm>

#include "platform/engine/render/camera.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_system.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/world.h"

namespace engine::ui::Layout {

GameObject* CreateUIObject(std::string name, GameObject* parent) {
  GameObject* go = GameObject::Create(std::move(name), parent);
  go->AddComponent<RectTransform>();
  return go;
}

RectTransform* Require(GameObject* go) {
  if (!go) return nullptr;
  if (auto* rt = go->GetComponent<RectTransform>()) return rt;
  return go->AddComponent<RectTransform>();
}

GameObject* CreateCanvas(std::string name, Vector2 referenceResolution, float matchWidthOrHeight,
                         int sortingOrder) {
  GameObject* go = GameObject::Create(std::move(name));
  go->AddComponent<RectTransform>();
  auto* scaler = go->AddComponent<CanvasScaler>();
  scaler->referenceResolution = referenceResolution;
  scaler->matchWidthOrHeight = matchWidthOrHeight;
  auto* canvas = go->AddComponent<Canvas>();
  canvas->SetSortingOrder(sortingOrder);
  return go;
}

void Stretch(RectTransform* rt, Vector2 offsetMin, Vector2 offsetMax) {
  if (!rt) return;
  rt->SetAnchors({0, 0}, {1, 1});
  // With the anchors stretched, sizeDelta is the difference from the parent's size. Insets of 10
  // left and 30 right give -40, so a parent 100 wide yields a rect 60 wide; at pivot 0.5 the
  // position is 10 * 0.5 - 30 * 0.5 = -10, which puts the edges at 10 and 70.
  rt->SetSizeDelta(offsetMin * -1.0f - offsetMax);
  // With the pivot's share of the insets, the rect's edges land on the offsets.
  Vector2 p = rt->pivot();
  rt->SetAnchoredPosition(offsetMin * (Vector2(1, 1) - p) - offsetMax * p);
}

void Place(RectTransform* rt, Vector2 anchor, Vector2 anchoredPosition, Vector2 size,
           std::optional<Vector2> pivot) {
  if (!rt) return;
  rt->SetAnchors(anchor, anchor);
  // With no pivot given the anchor doubles as one: anchor (1, 1) pins the element's top right
  // corner to the parent's.
  rt->SetPivot(pivot.value_or(anchor));
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(anchoredPosition);
}

Rect ScreenRect(RectTransform* rt) {
  if (!rt) return {};
  Vector3 world[4];
  rt->GetWorldCorners(world);
  Canvas* canvas = rt->canvas();
  Camera* cam = canvas ? canvas->ProjectingCamera() : nullptr;
  // Starts inside out, so the first corner replaces both bounds.
  Vector2 lo(1e30f), hi(-1e30f);
  for (const Vector3& w : world) {
    // Without a projecting camera the corner's world x and y are taken as pixels already.
    Vector3 p = cam ? cam->WorldToScreenPoint(w) : w;
    lo = glm::min(lo, Vector2(p.x, p.y));
    hi = glm::max(hi, Vector2(p.x, p.y));
  }
  return Rect::MinMax(lo, hi);
}

std::optional<Rect> ScreenRectOf(GameObject* go) {
  if (!go) return std::nullopt;
  auto* rt = go->GetComponent<RectTransform>();
  if (!rt) return std::nullopt;
  return ScreenRect(rt);
}

std::optional<Vector2> ScreenPointOf(GameObject* go) {
  if (!go) return std::nullopt;
  if (auto rect = ScreenRectOf(go)) return rect->center();
  Camera* cam = Camera::main();
  if (!cam) return std::nullopt;
  Vector3 p = cam->WorldToScreenPoint(go->transform().position());
  if (p.z <= 0) return std::nullopt;  // behind the camera
  return Vector2(p.x, p.y);
}

void Refresh() {
  World& world = World::Current();
  world.GetSystem<CanvasSystem>().LayoutAll(world);
}

}  // namespace engine::ui::Layout
