// The layout of a UI element: anchors in its parent's rectangle, a pivot, a
// position relative to the anchors and a size, all in canvas units.
//
// The object's Transform follows the layout: its local position is the pivot's
// place in the parent's rectangle, so on an overlay canvas transform().position()
// is the element's pivot in screen pixels. Moving the Transform directly (a tween,
// Instantiate at a position, SetParent keeping the world pose) is read back into
// anchoredPosition at the next layout, as if the element had been dragged there.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ui/rect.h"

namespace engine::ui {

class Canvas;

class RectTransform : public Component {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };

  Vector2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 v);
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 v);
  // Both anchors at one point of the parent (0..1 each).
  void SetAnchors(Vector2 min, Vector2 max);
  Vector2 pivot() const { return pivot_; }
  void SetPivot(Vector2 v);
  // The pivot's offset from the anchor reference point, canvas units.
  Vector2 anchoredPosition();
  void SetAnchoredPosition(Vector2 v);
  Vector3 anchoredPosition3D();
  void SetAnchoredPosition3D(const Vector3& v);
  // The size minus the part the anchors already give (the full size when the anchors meet).
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 v);
  // Lower-left and upper-right corners relative to the anchors.
  Vector2 offsetMin();
  void SetOffsetMin(Vector2 v);
  Vector2 offsetMax();
  void SetOffsetMax(Vector2 v);
  // Sets the size along one axis, keeping the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // The rectangle in this element's own space (origin at the pivot), canvas units.
  Rect rect() const;
  Vector2 size() const { return rect().size(); }
  // The parent's rectangle size (zero when the parent is not laid out).
  Vector2 parentSize() const;
  RectTransform* parentRect() const;

  // Corners in world space (lower-left, upper-left, upper-right, lower-right),
  // after laying out this element and its ancestors (unless the caller just laid
  // out everything). On an overlay canvas these are screen pixels.
  void GetWorldCorners(Vector3 out[4], bool layoutFirst = true);
  // The canvas this element draws on (nearest above, including its own object).
  Canvas* canvas() const;

  // Brings the Transform in line with the layout: reads back a Transform moved
  // by others, then writes the local position. Ancestors first when `chain`.
  void Sync(bool chain = false);
  // The same with the parent's rect already known (a layout pass going down the
  // tree); returns this element's rect for its children.
  Rect SyncUnder(const Rect& parentRect);
  // The same for a layout pass that already knows the object's Canvas (null: none).
  Rect SyncUnder(const Rect& parentRect, Canvas* ownCanvas);
  // The rect at the last layout (what GetWorldCorners without layout uses).
  const Rect& laidOutRect() const { return laidOut_; }

  void Awake() override { Sync(true); }

 private:
  Rect RectFor(Vector2 parentSize) const;
  Rect RectFor(Vector2 parentSize, Canvas* drivenRoot) const;
  Rect ParentRect() const;  // computed now (zero size without a laid-out parent)
  Vector2 AnchorReference(const Rect& parentRect) const;  // in the parent's space
  void PullFromTransform() { PullFromTransform(ParentRect()); }
  void PullFromTransform(const Rect& parentRect);
  void PullFromTransform(const Rect& parentRect, Canvas* drivenRoot);
  void Push() { Push(ParentRect()); }
  void Push(const Rect& parentRect);
  void Push(const Rect& parentRect, Canvas* drivenRoot);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_{0, 0};
  Vector2 sizeDelta_{100, 100};
  // The local x, y last written to the Transform; a difference means someone moved it.
  Vector2 writtenLocal_{0, 0};
  bool written_ = false;
  Rect laidOut_;
  // What the last layout read: the transform's change stamp after it, and the
  // parent's rect. A stamp of 0 matches nothing.
  uint64_t syncedStamp_ = 0;
  Rect syncedParent_;
};

}  // namespace engine::ui
