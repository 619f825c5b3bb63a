#include "platform/engine/ui/rect_transform.h"

#include "platform/engine/game_object.h"
#include "platform/engine/ui/canvas.h"

namespace engine::ui {

void RectTransform::SetAnchorMin(Vector2 v) {
  PullFromTransform();
  anchorMin_ = v;
  Push();
}

void RectTransform::SetAnchorMax(Vector2 v) {
  PullFromTransform();
  anchorMax_ = v;
  Push();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  PullFromTransform();
  anchorMin_ = min;
  anchorMax_ = max;
  Push();
}

void RectTransform::SetPivot(Vector2 v) {
  PullFromTransform();
  pivot_ = v;
  Push();
}

Vector2 RectTransform::anchoredPosition() {
  PullFromTransform();
  return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  anchoredPosition_ = v;
  Push();
}

Vector3 RectTransform::anchoredPosition3D() {
  Vector2 p = anchoredPosition();
  return {p.x, p.y, transform().localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(const Vector3& v) {
  Vector3 local = transform().localPosition();
  local.z = v.z;
  transform().SetLocalPosition(local);
  SetAnchoredPosition({v.x, v.y});
}

void RectTransform::SetSizeDelta(Vector2 v) {
  PullFromTransform();
  sizeDelta_ = v;
  Push();
}

Vector2 RectTransform::offsetMin() { return anchoredPosition() - sizeDelta_ * pivot_; }

void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 offset = v - offsetMin();
  sizeDelta_ -= offset;
  anchoredPosition_ += offset * (Vector2(1, 1) - pivot_);
  Push();
}

Vector2 RectTransform::offsetMax() {
  return anchoredPosition() + sizeDelta_ * (Vector2(1, 1) - pivot_);
}

void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 offset = v - offsetMax();
  sizeDelta_ += offset;
  anchoredPosition_ += offset * pivot_;
  Push();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  PullFromTransform();
  int i = static_cast<int>(axis);
  Vector2 parent = parentSize();
  sizeDelta_[i] = size - parent[i] * (anchorMax_[i] - anchorMin_[i]);
  Push();
}

RectTransform* RectTransform::parentRect() const {
  GameObject* parent = gameObject()->parent();
  return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::parentSize() const {
  RectTransform* parent = parentRect();
  return parent ? parent->size() : Vector2(0, 0);
}

Rect RectTransform::rect() const {
  Vector2 size = sizeDelta_;
  // A root canvas spans the screen (in canvas units) whatever its own values say.
  auto* own = gameObject()->GetComponent<Canvas>();
  if (own && own->isRootCanvas() && own->renderMode != RenderMode::WorldSpace) {
    size = own->canvasSize();
  } else {
    size += parentSize() * (anchorMax_ - anchorMin_);
  }
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
  RectTransform* parent = parentRect();
  if (!parent) return {0, 0};
  Rect pr = parent->rect();
  Vector2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
  return pr.min() + pr.size() * anchor;
}

Canvas* RectTransform::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

namespace {
bool IsDrivenRoot(const GameObject* go) {
  auto* c = go->GetComponent<Canvas>();
  return c && c->isRootCanvas() && c->renderMode != RenderMode::WorldSpace;
}
}  // namespace

void RectTransform::PullFromTransform() {
  if (!gameObject() || IsDrivenRoot(gameObject())) return;
  Vector3 local = transform().localPosition();
  Vector2 now(local.x, local.y);
  // Before the first write an untouched Transform (at the origin) says nothing.
  bool moved = written_ ? now != writtenLocal_ : now != Vector2(0, 0);
  if (!moved) return;
  anchoredPosition_ = now - AnchorReference();
  writtenLocal_ = now;
  written_ = true;
}

void RectTransform::Push() {
  if (!gameObject()) return;
  if (IsDrivenRoot(gameObject())) {
    gameObject()->GetComponent<Canvas>()->SyncRoot();
    return;
  }
  Vector2 p = AnchorReference() + anchoredPosition_;
  Vector3 local = transform().localPosition();
  transform().SetLocalPosition({p.x, p.y, local.z});
  writtenLocal_ = p;
  written_ = true;
}

void RectTransform::Sync(bool chain) {
  if (chain)
    if (RectTransform* parent = parentRect()) parent->Sync(true);
  PullFromTransform();
  Push();
}

void RectTransform::GetWorldCorners(Vector3 out[4]) {
  Sync(true);
  Rect r = rect();
  Matrix4x4 m = transform().localToWorldMatrix();
  Vector2 c[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()},
                  {r.xMax(), r.yMin()}};
  for (int i = 0; i < 4; ++i) out[i] = Vector3(m * Vector4(c[i].x, c[i].y, 0, 1));
}

}  // namespace engine::ui
