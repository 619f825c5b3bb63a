/*
 * Makes a trail under the camera and eases it towards the centre of a UI rectangle. Update counts
 * frames to create the trail hidden, show it later and then steer it in the camera's local space.
 * OnDisable destroys it and resets the count, so enabling the component again repeats the whole
 * sequence.
 */
#include "minigames/knife_sharpening/swipe_line.h"

#include "platform/engine/fx/line_renderer.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/rect_transform.h"

namespace ember {

using engine::Vector3;

void SwipeLine::Awake() {
  if (!mTrasnform) mTrasnform = GetComponent<engine::ui::RectTransform>();
  InitialPos = transform().localPosition();
}

void SwipeLine::Update() {
  // Counting starts only once template, camera and rectangle are all present.
  if (!VFX_TapSlide || !cam || !mTrasnform) return;
  ++Frame;
  if (Frame == kCreateFrame && !VFX_TapSlideClone) {
    // The trail hangs under the camera, so "depth 7" is simply its local z.
    VFX_TapSlideClone = engine::Instantiate(VFX_TapSlide, &cam->transform());
    if (VFX_TapSlideClone) {
      if (auto* trail = VFX_TapSlideClone->GetComponent<engine::TrailRenderer>())
        trail->SetWidth(0.3f, 0.3f);
      VFX_TapSlideClone->SetActive(false);
    }
  }
  if (!VFX_TapSlideClone) return;
  if (Frame == kShowFrame) VFX_TapSlideClone->SetActive(true);
  if (Frame < kShowFrame) return;
  // The guide's screen point, as a point seen by the camera at the trail's depth.
  Vector3 corners[4];
  mTrasnform->GetWorldCorners(corners);
  // Corners 0 and 2 are diagonal opposites, so their mean is the centre: (100, 200) and (300, 400)
  // give (200, 300).
  Vector3 screen = (corners[0] + corners[2]) * 0.5f;
  Vector3 world = cam->ScreenToWorldPoint(Vector3(screen.x, screen.y, kDepth));
  Vector3 target = cam->transform().InverseTransformPoint(world);
  engine::Transform& t = VFX_TapSlideClone->transform();
  Vector3 p = t.localPosition();
  // A gap of 1 shrinks to 0.2 and then 0.04 on the next frames. The share is per frame, not per
  // second, so the trail catches up sooner at higher frame rates.
  p.x += (target.x - p.x) * kFollow;
  if (Type == 0) {
    p.y += (target.y + 0.25f - p.y) * kFollow;
    p.z = kDepth;
  } else {
    // Here the height is pinned and z follows instead, the reverse of Type 0.
    p.y = 1;
    p.z += (target.z + 0.3f - p.z) * kFollow;
  }
  t.SetLocalPosition(p);
}

void SwipeLine::OnDisable() {
  if (VFX_TapSlideClone) engine::Destroy(VFX_TapSlideClone.get());
  VFX_TapSlideClone = nullptr;
  Frame = 0;
}

}  // namespace ember
