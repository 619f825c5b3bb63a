/*
 * Animates a hint finger along a figure of eight while a trail object chases it. Show starts the
 * coroutine that moves the finger and Hide stops it; Update moves the trail for as long as its
 * object is active.
 */
#include "minigames/cutting_food/tap_slide.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/rect_transform.h"

namespace ember::MiniGame::CutFood {

using engine::Vector3;

void TapSlide::Awake() {
  if (finger) InitialPos = finger->transform().localPosition();
}

void TapSlide::Show() {
  if (line) line->SetActive(true);
  // The finger returns to its start before the coroutine runs, because MoveFinger takes the
  // current position as the centre. Otherwise, showing the hint again after a Hide in mid-figure
  // would shift the whole path.
  if (finger) finger->transform().SetLocalPosition(InitialPos);
  if (moveFinger) StopCoroutine(moveFinger);
  moveFinger = StartCoroutine(MoveFinger());
  if (canvasGroup) canvasGroup->alpha = 1;
  isShow_ = true;
}

void TapSlide::Hide() {
  if (line) line->SetActive(false);
  if (moveFinger) StopCoroutine(moveFinger);
  moveFinger = {};
  if (canvasGroup) canvasGroup->alpha = 0;
  isShow_ = false;
}

// The finger runs a figure of eight, one point a frame.
engine::Task TapSlide::MoveFinger() {
  if (!finger) co_return;
  // With the default 25 points and length 2, a step is 2π/24, or 15 degrees. The divisor is kept
  // at 1 or more, so a single point does not divide by zero.
  const float a = lineLength * 3.14159265f / static_cast<float>(std::max(lineVertexCount - 1, 1));
  oldPos = finger->transform().position();
  for (;;) {
    for (int i = 2 * lineVertexCount - 1; i >= 0; --i) {
      float t = a * static_cast<float>(i);
      // b runs from 1 at the tips to 0.5 at the crossing. With the defaults, t = 0 gives x = 2, y
      // = 0, and t = π/2 gives the centre.
      float b = 2.0f / (3.0f - std::cos(2 * t * frequency));
      // Checked at each point, since the finger may be destroyed between frames.
      if (!finger) co_return;
      finger->transform().SetPosition(oldPos +
                                      Vector3(b * std::cos(t * frequency) * lineScaleX,
                                              lineScaleY * b * std::sin(2 * t * frequency) / 2,
                                              std::cos(t) * lineScaleZ));
      co_await engine::NextFrame();
    }
    // This wait also keeps the outer loop from spinning forever within one frame when
    // lineVertexCount is 0.
    co_await engine::NextFrame();
  }
}

void TapSlide::Update() {
  if (!line || !finger || !line->activeSelf()) return;
  Vector3 at = line->transform().position();
  Vector3 f = finger->transform().position();
  // Each frame closes 80% of the gap, so a distance of 1 shrinks to 0.2, then 0.04.
  at.x += (f.x - at.x) * 0.8f;
  if (Type == 0) {
    at.y += (f.y + 1.4f - at.y) * 0.8f;
    at.z = 0;
  } else {
    at.y = 1;
    at.z += (f.z + 0.3f - at.z) * 0.8f;
  }
  line->transform().SetPosition(at);
}

}  // namespace ember::MiniGame::CutFood
