/*
 * Moves its object along a figure of eight around the local position it had when enabled, one
 * point per frame, in a coroutine. Update separately lets an optional trail object chase the
 * matching world point. OnEnable resets the frame count that times the trail's creation, and
 * OnDisable destroys the trail.
 */
#include "grill/lemniscate_of_bernoulli.h"

#include "grill/stage_camera.h"
#include "platform/engine/render/camera.h"

namespace ember {

using engine::Vector3;

void LemniscateOfBernoulli::OnEnable() {
  Frame = 0;
  StartCoroutine(Trace());
}

void LemniscateOfBernoulli::OnDisable() {
  if (trail_) engine::Destroy(trail_.get());
  trail_ = nullptr;
}

engine::Task LemniscateOfBernoulli::Trace() {
  float a = lineLength * engine::Mathf::PI / static_cast<float>(lineVertexCount - 1);
  oldPos = transform().localPosition();
  for (;;) {
    // With the default fields a is pi / 12, so 24 steps close one loop and the 50 values of k run
    // through about two, ending at t = 0.
    for (int k = 2 * lineVertexCount - 1; k >= 0; --k) {
      float t = a * k * frequency;
      float b = 2.0f / (3.0f - std::cos(2 * t));
      transform().SetLocalPosition(oldPos + Vector3(b * std::cos(t) * lineScaleX,
                                                    b * std::sin(2 * t) / 2 * lineScaleY,
                                                    std::cos(a * k) * lineScaleZ));
      co_await engine::NextFrame();
    }
    co_await engine::NextFrame();
  }
}

void LemniscateOfBernoulli::Update() {
  if (!VFX_TapSlide) return;
  ++Frame;
  // The trail exists from frame 5 but stays hidden until frame 15, so it follows the finger for
  // ten frames before it shows.
  if (Frame == 5)
    trail_ = engine::Instantiate(VFX_TapSlide, transform().position(), transform().rotation());
  if (Frame == 5 && trail_) trail_->SetActive(false);
  if (Frame == 15 && trail_) trail_->SetActive(true);
  if (!trail_) return;
  engine::Camera* cam = StageCamera();
  if (!cam) return;
  Vector3 screen = transform().position();
  Vector3 point = cam->ScreenToWorldPoint(Vector3(screen.x, screen.y, 7));
  Vector3 p = trail_->transform().position();
  p.x += (point.x - p.x) * 0.8f;
  if (Type == 0) {
    p.y += (point.y + TrailLift() - p.y) * 0.8f;
    p.z = 7;
  } else {
    p.y = 1;
    p.z += (point.z + 0.3f - p.z) * 0.8f;
  }
  trail_->transform().SetPosition(p);
}

}  // namespace ember
