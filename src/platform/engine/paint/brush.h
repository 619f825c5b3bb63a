// The brush a paint canvas stamps: a soft disc (or a stamp image) in a colour,
// sized by a scale in [0, 1] that is a share of the texture's width.
#pragma once

#include <memory>

#include "platform/engine/image.h"
#include "platform/engine/math.h"

namespace engine {

// How a stamp combines with what a layer holds already.
enum class PaintBlend {
  Over,  // alpha compositing: a = src + dst·(1 − src); holding still keeps darkening
  Max,   // a = max(src, dst); a second pass over a spot adds nothing
};

struct Brush {
  Color color = Color::White();  // colour of the paint; its alpha scales every stamp
  float hardness = 0.5f;         // share of the radius painted at full strength before the fade
  std::shared_ptr<const Image> shape;  // optional stamp image: its alpha replaces the disc
  PaintBlend blend = PaintBlend::Over;

  Brush() = default;
  explicit Brush(float scale, Color c = Color::White()) : color(c) { SetScale(scale); }

  // Diameter of a stamp as a share of the texture's width (and height); always in [0, 1].
  float Scale() const { return Mathf::Clamp01(scale_); }
  void SetScale(float scale) { scale_ = Mathf::Clamp01(scale); }

  // Strength of the disc at a distance from its centre (0 centre, 1 rim).
  float Falloff(float distance) const {
    if (distance >= 1.0f) return 0.0f;
    float h = Mathf::Clamp01(hardness);
    if (distance <= h || h >= 1.0f) return 1.0f;
    return 1.0f - Mathf::SmoothStep(0.0f, 1.0f, (distance - h) / (1.0f - h));
  }

 private:
  float scale_ = 0.1f;
};

}  // namespace engine
