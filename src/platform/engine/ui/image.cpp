/*
 * Works out an image's sizes: the rectangle that shows a sprite at its native size, and the part
 * of a rectangle a sprite covers when its aspect is kept.
 */
#include "platform/engine/ui/image.h"

#include "platform/engine/game_object.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/rect_transform.h"

namespace engine::ui {

void Image::SetFillAmount(float v) {
  fillAmount_ = Mathf::Clamp01(v);
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!sprite || !rt) return;
  float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100.0f;
  float reference = 100;
  if (Canvas* c = canvas())
    if (auto* scaler = c->rootCanvas()->scaler()) reference = scaler->referencePixelsPerUnit;
  float k = reference / ppu;
  // Anchors that meet add nothing to the size, so the size delta below is the full size.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta({sprite->width() * k, sprite->height() * k});
}

Rect Image::DrawRect() const {
  RectTransform* rt = rectTransform();
  if (!rt) return {};
  Rect r = rt->rect();
  if (!preserveAspect || !sprite || sprite->height() <= 0 || r.height <= 0 ||
      type == Type::Sliced || type == Type::Tiled)
    return r;
  // A 200×100 sprite in a 100×100 rectangle has aspect 2 against 1: the width stays, the height
  // becomes 50, and a centre pivot leaves 25 above and below.
  float spriteAspect = static_cast<float>(sprite->width()) / sprite->height();
  float rectAspect = r.width / r.height;
  Vector2 size = r.size();
  if (spriteAspect > rectAspect)
    size.y = r.width / spriteAspect;
  else
    size.x = r.height * spriteAspect;
  // Centred on the pivot's share of the rectangle, as the sprite is shrunk around it.
  Vector2 pivot = rt->pivot();
  Vector2 min = r.min() + (r.size() - size) * pivot;
  return {min.x, min.y, size.x, size.y};
}

}  // namespace engine::ui
