/*
 * Keeps a UI element's anchors, pivot, position and size in step with its Transform, in both
 * directions. PullFromTransform turns an outside move of the Transform into anchoredPosition_, and
 * Push writes the local position back and remembers it in writtenLocal_, so that the next pull can
 * tell outside moves from its own. Setters pull, change a value and push; layout passes do the
 * same through SyncUnder, which also caches the resulting rectangle in laidOut_.
 */
#include "platform/engine/ui/rect_transform.h"

#include <cstring>

#include "platform/engine/game_object.h"
#include "platform/engine/ui/canvas.h"

namespace engine::ui {

void RectTransform::SetAnchorMin(Vector2 v) {
  // Pulled before the anchor changes, since a moved Transform has to be read against the old
  // anchors.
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
  // No pull is needed: it could only change the position that is overwritten here.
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

Vector2 RectTransform::offsetMin() {
  return anchoredPosition() - sizeDelta_ * pivot_;
}

void RectTransform::SetOffsetMin(Vector2 v) {
  // offsetMin() also pulls, so the values changed below are current.
  Vector2 offset = v - offsetMin();
  sizeDelta_ -= offset;
  // Keeps the opposite corner still. With size 100, pivot 0.5 and position 0, moving the left
  // offset from -50 to -30 gives size 80 and position 10, so the right offset stays 50.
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
  // Solves RectFor for the delta: a size of 300 in a parent 400 wide with anchors 0 and 1 needs
  // -100.
  sizeDelta_[i] = size - parent[i] * (anchorMax_[i] - anchorMin_[i]);
  Push();
}

RectTransform* RectTransform::parentRect() const {
  GameObject* parent = gameObject()->parent();
  return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentRect() const {
  // The parent's rect() asks for its own parent's in turn, so each call climbs the ancestors and
  // reads no cached layout.
  RectTransform* parent = parentRect();
  return parent ? parent->rect() : Rect();
}

Vector2 RectTransform::parentSize() const {
  return ParentRect().size();
}

namespace {
// A root canvas (not in world space) is sized by the screen, not by its own values.
Canvas* DrivenRootOf(Canvas* c) {
  return c && c->isRootCanvas() && c->renderMode != RenderMode::WorldSpace ? c : nullptr;
}
Canvas* DrivenRoot(const GameObject* go) {
  return DrivenRootOf(go->GetComponent<Canvas>());
}
}  // namespace

Rect RectTransform::RectFor(Vector2 parent) const {
  return RectFor(parent, DrivenRoot(gameObject()));
}

Rect RectTransform::RectFor(Vector2 parent, Canvas* root) const {
  Vector2 size = sizeDelta_;
  if (root)
    size = root->canvasSize();
  else
    size += parent * (anchorMax_ - anchorMin_);
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Rect RectTransform::rect() const {
  return RectFor(parentSize());
}

Vector2 RectTransform::AnchorReference(const Rect& pr) const {
  // The pivot picks a point between the anchors: with anchors 0.25 and 0.75 and pivot 0, a parent
  // spanning -200 to 200 gives -100.
  Vector2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
  return pr.min() + pr.size() * anchor;
}

Canvas* RectTransform::canvas() const {
  return gameObject()->GetComponentInParent<Canvas>();
}

void RectTransform::PullFromTransform(const Rect& parentRect) {
  if (!gameObject()) return;
  PullFromTransform(parentRect, DrivenRoot(gameObject()));
}

void RectTransform::PullFromTransform(const Rect& parentRect, Canvas* drivenRoot) {
  if (drivenRoot) return;
  Vector3 local = transform().localPosition();
  Vector2 now(local.x, local.y);
  // Before the first write an untouched Transform (at the origin) says nothing.
  bool moved = written_ ? now != writtenLocal_ : now != Vector2(0, 0);
  if (!moved) return;
  // The inverse of the sum in Push, so the element stays where it was moved.
  anchoredPosition_ = now - AnchorReference(parentRect);
  writtenLocal_ = now;
  written_ = true;
}

void RectTransform::Push(const Rect& parentRect) {
  if (!gameObject()) return;
  syncedStamp_ = 0;   // a value was set: the next layout works it out again,
  NextChangeStamp();  // and a layout with nothing else to do sees it too
  transform().MarkReadByLayout();
  transform().MarkLayoutChanged();
  Push(parentRect, DrivenRoot(gameObject()));
}

void RectTransform::Push(const Rect& parentRect, Canvas* root) {
  if (root) {
    root->SyncRoot();
    return;
  }
  Vector2 p = AnchorReference(parentRect) + anchoredPosition_;
  Vector3 local = transform().localPosition();
  // Layout owns only x and y; z stays as others set it.
  transform().SetLocalPosition({p.x, p.y, local.z});
  writtenLocal_ = p;
  written_ = true;
}

Rect RectTransform::SyncUnder(const Rect& parentRect) {
  return SyncUnder(parentRect, gameObject() ? gameObject()->GetComponent<Canvas>() : nullptr);
}

Rect RectTransform::SyncUnder(const Rect& parentRect, Canvas* ownCanvas) {
  // Looked up once for the three steps (it cannot change between them).
  Canvas* root = DrivenRootOf(ownCanvas);
  transform().MarkReadByLayout();
  // Nothing to do while the parent's rect, the values and the transform are as
  // the last layout left them (every setter goes through Push, which forgets it).
  if (!root && syncedStamp_ == transform().stamp() &&
      std::memcmp(&syncedParent_, &parentRect, sizeof(Rect)) == 0)
    return laidOut_;
  // Pull must precede push, or the old anchoredPosition_ would overwrite an outside move.
  PullFromTransform(parentRect, root);
  Push(parentRect, root);
  laidOut_ = RectFor(parentRect.size(), root);
  // Taken after Push so that its own write does not count as a change. A driven root gets 0 and is
  // laid out every time, since its size comes from the canvas.
  syncedStamp_ = root ? 0 : transform().stamp();
  syncedParent_ = parentRect;
  return laidOut_;
}

void RectTransform::Sync(bool chain) {
  RectTransform* parent = parentRect();
  Rect pr;
  if (parent) {
    if (chain) parent->Sync(true);
    // Having synced the ancestors, the chain can use the parent's cached rect; otherwise it is
    // computed now, as the cache may be stale.
    pr = chain ? parent->laidOut_ : parent->rect();
  }
  SyncUnder(pr);
}

void RectTransform::GetWorldCorners(Vector3 out[4], bool layoutFirst) {
  if (layoutFirst) Sync(true);
  // Without layoutFirst this is the last layout's rectangle, so the caller must have laid out
  // since the last change.
  const Rect& r = laidOut_;
  Matrix4x4 m = transform().localToWorldMatrix();
  Vector2 c[4] = {
      {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
  for (int i = 0; i < 4; ++i) out[i] = Vector3(m * Vector4(c[i].x, c[i].y, 0, 1));
}

}  // namespace engine::ui
