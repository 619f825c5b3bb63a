// The ways to make a tween: move, rotate, scale, fade, colour, fill, anchor and
// any value through a getter and a setter. Each returns the tween's handle.
// Targets are passed by reference; the tween reads the start value when it starts.
#pragma once

#include <functional>

#include "platform/engine/math.h"
#include "platform/engine/render/material.h"
#include "platform/engine/tween/tween.h"

namespace engine {

class Transform;
namespace ui {
class Graphic;
class Image;
class CanvasGroup;
class RectTransform;
}  // namespace ui

enum class RotateMode {
  Fast,           // the shortest way round (never more than 180 degrees)
  FastBeyond360,  // the Euler angles themselves are interpolated (full turns allowed)
};

Tween DOMove(Transform& t, const Vector3& to, float duration);
Tween DOMoveX(Transform& t, float to, float duration);
Tween DOMoveY(Transform& t, float to, float duration);
Tween DOMoveZ(Transform& t, float to, float duration);
Tween DOLocalMove(Transform& t, const Vector3& to, float duration);
Tween DOLocalMoveX(Transform& t, float to, float duration);
Tween DOLocalMoveY(Transform& t, float to, float duration);
Tween DOLocalMoveZ(Transform& t, float to, float duration);
// Euler degrees.
Tween DORotate(Transform& t, const Vector3& toEuler, float duration,
               RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform& t, const Vector3& toEuler, float duration,
                    RotateMode mode = RotateMode::Fast);
Tween DOScale(Transform& t, const Vector3& to, float duration);
Tween DOScale(Transform& t, float to, float duration);
// Shakes the scale by `punch` and back: `vibrato` swings, each `elasticity` (0..1) of
// the last on the far side; it ends where it started.
Tween DOPunchScale(Transform& t, const Vector3& punch, float duration, int vibrato = 10,
                   float elasticity = 1);
Tween DOPunchPosition(Transform& t, const Vector3& punch, float duration, int vibrato = 10,
                      float elasticity = 1);

// UI: alpha or colour of an image or a text, a group's alpha, a bar's fill, a position.
Tween DOFade(ui::Graphic& g, float toAlpha, float duration);
Tween DOColor(ui::Graphic& g, Color to, float duration);
Tween DOFade(ui::CanvasGroup& group, float toAlpha, float duration);
Tween DOFillAmount(ui::Image& image, float to, float duration);
Tween DOAnchorPos(ui::RectTransform& rt, Vector2 to, float duration);
Tween DOSizeDelta(ui::RectTransform& rt, Vector2 to, float duration);

// Materials: "_Color" (or another colour property); they live as long as
// something holds them, so link the tween to the object showing them (SetLink).
Tween DOFade(const MaterialPtr& material, float toAlpha, float duration,
             const std::string& property = "_Color");
Tween DOColor(const MaterialPtr& material, Color to, float duration,
              const std::string& property = "_Color");
Tween DOFloat(const MaterialPtr& material, float to, const std::string& property, float duration);

namespace DOTween {
// Any value through a getter and a setter; no target, so link it if the setter
// touches an object (SetLink).
Tween To(std::function<float()> getter, std::function<void(float)> setter, float to,
         float duration);
Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to,
         float duration);
Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to,
         float duration);
Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color to,
         float duration);
}  // namespace DOTween

namespace DOVirtual {
// A float run from `from` to `to`, handed to `onUpdate` every step.
Tween Float(float from, float to, float duration, std::function<void(float)> onUpdate);
// Calls back once after a delay (game time unless SetUpdate(true)).
Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = false);
}  // namespace DOVirtual

// Kills the tweens moving this transform or component; returns how many.
int DOKill(const Transform& t, bool complete = false);
int DOKill(const Object& target, bool complete = false);
int DOKill(const Material& material, bool complete = false);

}  // namespace engine
