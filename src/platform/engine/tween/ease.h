// Easing curves: how a tween's share of its way (0..1) grows over its time (0..1).
#pragma once

namespace engine {

// clang-format off
enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};
// clang-format on

// The eased share at time share t: 0 at 0 and 1 at 1 for every curve (Back and
// Elastic overshoot in between). t is clamped to 0..1.
float EaseEvaluate(Ease ease, float t);

}  // namespace engine
