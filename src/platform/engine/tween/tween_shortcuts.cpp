/*
 * Makes tweens by filling a core with closures: capture reads the start value, apply writes a
 * blend of start and end, and reverse swaps the two. A public function supplies a getter and a
 * setter, a helper for its kind of target wraps them so that they do nothing once the target is
 * gone, and Start hands the core to the manager and returns the handle. The target's value is not
 * read here but when capture runs, so the chained set-up calls can still change the core first.
 * Punches and delayed calls fill their cores directly, as they have no end value to blend towards.
 */
#include "platform/engine/tween/tween_shortcuts.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/tween/tween_core.h"
#include "platform/engine/tween/tween_manager.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform.h"

namespace engine {

using tween_detail::TweenCore;

namespace {

float Mix(float a, float b, float t) {
  return a + (b - a) * t;
}
Vector2 Mix(Vector2 a, Vector2 b, float t) {
  return a + (b - a) * t;
}
Vector3 Mix(const Vector3& a, const Vector3& b, float t) {
  return a + (b - a) * t;
}
Color Mix(const Color& a, const Color& b, float t) {
  return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}
// A rotation needs a unit quaternion, so rounding error is taken out after the blend.
Quaternion Mix(const Quaternion& a, const Quaternion& b, float t) {
  return glm::normalize(glm::slerp(a, b, t));  // shortest way; overshoots past 1 for Back eases
}
float Add(float a, float b) {
  return a + b;
}
Vector2 Add(Vector2 a, Vector2 b) {
  return a + b;
}
Vector3 Add(const Vector3& a, const Vector3& b) {
  return a + b;
}
Color Add(const Color& a, const Color& b) {
  return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
// The order matters: b * a turns by a first and then by b, so a relative rotation is added on top
// of the start rotation, about the outer axes and not the object's own turned ones.
Quaternion Add(const Quaternion& a, const Quaternion& b) {
  return b * a;
}

// A tween of a value read and written through two functions.
template <typename T>
std::shared_ptr<TweenCore> ValueTween(std::function<T()> get, std::function<void(T)> set, T to,
                                      float duration) {
  // Shared by the three closures below, which must all see the same pair. The pair lives as long
  // as the core that holds them.
  struct Values {
    T start{}, end{};
  };
  auto core = std::make_shared<TweenCore>();
  auto v = std::make_shared<Values>();
  v->end = to;
  // A negative duration counts as zero.
  core->duration = std::max(0.0f, duration);
  core->capture = [v, get](TweenCore& c) {
    v->start = get();
    // Makes the offset absolute: start 5 and offset 3 give end 8. The offset is overwritten, so
    // capture must run only once per tween; a second run from 5 would give 13.
    if (c.relative) v->end = Add(v->start, v->end);
  };
  core->apply = [v, set](float share) { set(Mix(v->start, v->end, share)); };
  // Only useful after capture. Before it the start is still a default value, and capture would
  // then overwrite the end value swapped into its place.
  core->reverse = [v] { std::swap(v->start, v->end); };
  return core;
}

// Target and key are separate things: the target's end drops the tween, while the key is only an
// address for Kill to compare. With a null target no object's end is watched through it, and with
// a null key the tween can't be found by target. The manager and the returned handle share the
// same core.
Tween Start(std::shared_ptr<TweenCore> core, const Object* target, const void* key) {
  if (target) {
    core->hasTarget = true;
    core->target.Reset(const_cast<Object*>(target));
  }
  core->key = key;
  TweenManager::Current().Add(core);
  return Tween(std::move(core));
}

// Transform tweens depend on the object that owns the transform.
template <typename T>
Tween TransformTween(Transform& t, std::function<T(Transform&)> get,
                     std::function<void(Transform&, T)> set, T to, float duration) {
  // The closures hold the game object and fetch its transform on each call, so they can test that
  // it still exists first. Once it is gone the getter gives a default value and the setter does
  // nothing.
  Ref<GameObject> owner(t.gameObject());
  auto core = ValueTween<T>([owner, get]() { return owner ? get(owner->transform()) : T{}; },
                            [owner, set](T v) {
                              if (owner) set(owner->transform(), v);
                            },
                            to, duration);
  // Lives with the game object but is keyed by the transform's address, which is what DOKill looks
  // for when given a Transform.
  return Start(std::move(core), t.gameObject(), &t);
}

// Component tweens depend on the component.
template <typename C, typename T>
Tween ComponentTween(C& component, std::function<T(C&)> get, std::function<void(C&, T)> set, T to,
                     float duration) {
  Ref<C> ref(&component);
  auto core = ValueTween<T>([ref, get]() { return ref ? get(*ref) : T{}; },
                            [ref, set](T v) {
                              if (ref) set(*ref, v);
                            },
                            to, duration);
  // Converted to the base class before it becomes an untyped key. DOKill compares the address of
  // an Object, and with several base classes that can differ from the address of the component
  // itself.
  const Object* obj = &component;
  return Start(std::move(core), obj, obj);
}

// Material tweens depend on the material itself (and on a link, when given).
template <typename T>
Tween MaterialTween(const MaterialPtr& material, std::function<T(Material&)> get,
                    std::function<void(Material&, T)> set, T to, float duration) {
  // Held weakly so that a running tween doesn't keep the material alive.
  std::weak_ptr<Material> weak = material;
  auto core = ValueTween<T>(
      [weak, get]() {
        auto m = weak.lock();
        return m ? get(*m) : T{};
      },
      [weak, set](T v) {
        if (auto m = weak.lock()) set(*m, v);
      },
      to, duration);
  // The flag is needed because an empty weak pointer looks the same as an expired one. It stays
  // false for a null material, whose getter and setter then have nothing to touch.
  if (material) {
    core->hasWeak = true;
    core->weak = std::static_pointer_cast<const void>(std::shared_ptr<Material>(material));
  }
  return Start(std::move(core), nullptr, material.get());
}

Tween EulerTween(Transform& t, const Vector3& toEuler, float duration, RotateMode mode,
                 bool local) {
  // Here the three angles are blended as plain numbers, so 0 to 360 makes a full turn and passes
  // 180 halfway.
  if (mode == RotateMode::FastBeyond360) {
    return TransformTween<Vector3>(
        t, [local](Transform& tr) { return local ? tr.localEulerAngles() : tr.eulerAngles(); },
        [local](Transform& tr, Vector3 e) {
          if (local)
            tr.SetLocalEulerAngles(e);
          else
            tr.SetEulerAngles(e);
        },
        toEuler, duration);
  }
  // Blended as rotations, only the final orientation counts: 0 to 270 about one axis goes 90
  // degrees the other way, and 0 to 360 doesn't visibly move.
  return TransformTween<Quaternion>(
      t, [local](Transform& tr) { return local ? tr.localRotation() : tr.rotation(); },
      [local](Transform& tr, Quaternion q) {
        if (local)
          tr.SetLocalRotation(q);
        else
          tr.SetRotation(q);
      },
      Euler(toEuler), duration);
}

// A swing that dies away: `vibrato` half waves, the far side scaled by elasticity.
float PunchCurve(float t, int vibrato, float elasticity) {
  // Exactly zero at both ends, so the last step puts the value back where it started, whatever the
  // vibrato.
  if (t <= 0 || t >= 1) return 0;
  // With vibrato 10, t = 0.05 is the first peak: the sine is 1 and the fade below leaves 0.95. At
  // t = 0.15 the sine is -1, which elasticity 0.5 and the fade turn into -0.425. A vibrato of zero
  // or less counts as one half wave.
  float wave = std::sin(t * Mathf::PI * static_cast<float>(std::max(vibrato, 1)));
  // Elasticity 0 removes the far side altogether, leaving pushes in the punch direction with rests
  // between them.
  if (wave < 0) wave *= Mathf::Clamp01(elasticity);
  return wave * (1 - t);
}

Tween PunchTween(Transform& t, const Vector3& punch, float duration, int vibrato, float elasticity,
                 bool scale) {
  Ref<GameObject> owner(t.gameObject());
  auto start = std::make_shared<Vector3>();
  auto core = std::make_shared<TweenCore>();
  core->duration = std::max(0.0f, duration);
  // PunchCurve shapes the motion itself; the default ease would crowd the swings towards the
  // start.
  core->ease = Ease::Linear;
  core->capture = [owner, start, scale](TweenCore&) {
    if (owner)
      *start = scale ? owner->transform().localScale() : owner->transform().localPosition();
  };
  core->apply = [owner, start, punch, vibrato, elasticity, scale](float share) {
    if (!owner) return;
    // Measured from the captured start and not from the current value, so steps don't add up. It
    // also means that anything else writing this property during the punch is overwritten.
    Vector3 v = *start + punch * PunchCurve(share, vibrato, elasticity);
    if (scale)
      owner->transform().SetLocalScale(v);
    else
      owner->transform().SetLocalPosition(v);
  };
  return Start(std::move(core), t.gameObject(), &t);
}

}  // namespace

Tween DOMove(Transform& t, const Vector3& to, float duration) {
  return TransformTween<Vector3>(
      t, [](Transform& tr) { return tr.position(); },
      [](Transform& tr, Vector3 p) { tr.SetPosition(p); }, to, duration);
}

namespace {
// Tweens one component (0 is x, 1 is y, 2 is z) in world or local space.
Tween MoveAxis(Transform& t, int axis, float to, float duration, bool local) {
  return TransformTween<float>(
      t,
      [axis, local](Transform& tr) { return (local ? tr.localPosition() : tr.position())[axis]; },
      [axis, local](Transform& tr, float v) {
        // The whole position is read again on each step and only one component replaced, so tweens
        // on different axes of the same space can run together without undoing each other.
        Vector3 p = local ? tr.localPosition() : tr.position();
        p[axis] = v;
        if (local)
          tr.SetLocalPosition(p);
        else
          tr.SetPosition(p);
      },
      to, duration);
}
}  // namespace

Tween DOMoveX(Transform& t, float to, float duration) {
  return MoveAxis(t, 0, to, duration, false);
}
Tween DOMoveY(Transform& t, float to, float duration) {
  return MoveAxis(t, 1, to, duration, false);
}
Tween DOMoveZ(Transform& t, float to, float duration) {
  return MoveAxis(t, 2, to, duration, false);
}
Tween DOLocalMoveX(Transform& t, float to, float duration) {
  return MoveAxis(t, 0, to, duration, true);
}
Tween DOLocalMoveY(Transform& t, float to, float duration) {
  return MoveAxis(t, 1, to, duration, true);
}
Tween DOLocalMoveZ(Transform& t, float to, float duration) {
  return MoveAxis(t, 2, to, duration, true);
}

Tween DOLocalMove(Transform& t, const Vector3& to, float duration) {
  return TransformTween<Vector3>(
      t, [](Transform& tr) { return tr.localPosition(); },
      [](Transform& tr, Vector3 p) { tr.SetLocalPosition(p); }, to, duration);
}

Tween DORotate(Transform& t, const Vector3& toEuler, float duration, RotateMode mode) {
  return EulerTween(t, toEuler, duration, mode, false);
}

Tween DOLocalRotate(Transform& t, const Vector3& toEuler, float duration, RotateMode mode) {
  return EulerTween(t, toEuler, duration, mode, true);
}

Tween DOScale(Transform& t, const Vector3& to, float duration) {
  return TransformTween<Vector3>(
      t, [](Transform& tr) { return tr.localScale(); },
      [](Transform& tr, Vector3 s) { tr.SetLocalScale(s); }, to, duration);
}

Tween DOScale(Transform& t, float to, float duration) {
  // The one number fills all three axes, so a scale that was uneven ends up uniform.
  return DOScale(t, Vector3(to), duration);
}

// The punch is added to the scale, not multiplied: a scale of 1 with punch 0.2 and vibrato 10
// first peaks at 1 + 0.2 * 0.95 = 1.19.
Tween DOPunchScale(Transform& t, const Vector3& punch, float duration, int vibrato,
                   float elasticity) {
  return PunchTween(t, punch, duration, vibrato, elasticity, true);
}

// The offset is in local space, so it follows the parent's axes.
Tween DOPunchPosition(Transform& t, const Vector3& punch, float duration, int vibrato,
                      float elasticity) {
  return PunchTween(t, punch, duration, vibrato, elasticity, false);
}

Tween DOFade(ui::Graphic& g, float toAlpha, float duration) {
  return ComponentTween<ui::Graphic, float>(
      g, [](ui::Graphic& x) { return x.color.a; }, [](ui::Graphic& x, float a) { x.color.a = a; },
      toAlpha, duration);
}

// Writes alpha as well, so running it beside DOFade on the same graphic makes the two overwrite
// each other's alpha.
Tween DOColor(ui::Graphic& g, Color to, float duration) {
  return ComponentTween<ui::Graphic, Color>(
      g, [](ui::Graphic& x) { return x.color; }, [](ui::Graphic& x, Color c) { x.color = c; }, to,
      duration);
}

Tween DOFade(ui::CanvasGroup& group, float toAlpha, float duration) {
  return ComponentTween<ui::CanvasGroup, float>(
      group, [](ui::CanvasGroup& x) { return x.alpha; },
      [](ui::CanvasGroup& x, float a) { x.alpha = a; }, toAlpha, duration);
}

Tween DOFillAmount(ui::Image& image, float to, float duration) {
  return ComponentTween<ui::Image, float>(
      image, [](ui::Image& x) { return x.fillAmount(); },
      [](ui::Image& x, float v) { x.SetFillAmount(v); }, to, duration);
}

Tween DOAnchorPos(ui::RectTransform& rt, Vector2 to, float duration) {
  return ComponentTween<ui::RectTransform, Vector2>(
      rt, [](ui::RectTransform& x) { return x.anchoredPosition(); },
      [](ui::RectTransform& x, Vector2 p) { x.SetAnchoredPosition(p); }, to, duration);
}

Tween DOSizeDelta(ui::RectTransform& rt, Vector2 to, float duration) {
  return ComponentTween<ui::RectTransform, Vector2>(
      rt, [](ui::RectTransform& x) { return x.sizeDelta(); },
      [](ui::RectTransform& x, Vector2 s) { x.SetSizeDelta(s); }, to, duration);
}

// The property name is copied into the closures, as they outlive the caller's string. Each step
// reads the colour again and changes only its alpha, which keeps changes made to the other
// channels meanwhile.
Tween DOFade(const MaterialPtr& material, float toAlpha, float duration,
             const std::string& property) {
  return MaterialTween<float>(
      material, [property](Material& m) { return m.GetColor(property).a; },
      [property](Material& m, float a) { m.SetColor(property, m.GetColor(property).WithAlpha(a)); },
      toAlpha, duration);
}

Tween DOColor(const MaterialPtr& material, Color to, float duration, const std::string& property) {
  return MaterialTween<Color>(
      material, [property](Material& m) { return m.GetColor(property); },
      [property](Material& m, Color c) { m.SetColor(property, c); }, to, duration);
}

// Takes the property before the duration, unlike the two functions above.
Tween DOFloat(const MaterialPtr& material, float to, const std::string& property, float duration) {
  return MaterialTween<float>(
      material, [property](Material& m) { return m.GetFloat(property); },
      [property](Material& m, float v) { m.SetFloat(property, v); }, to, duration);
}

namespace DOTween {
// Without a key, Kill by target can't find these tweens; they are ended through the handle, a link
// or KillAll. Both functions must be set, since they are called without a check for empty ones.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float to,
         float duration) {
  return Start(ValueTween<float>(std::move(getter), std::move(setter), to, duration), nullptr,
               nullptr);
}
Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to,
         float duration) {
  return Start(ValueTween<Vector2>(std::move(getter), std::move(setter), to, duration), nullptr,
               nullptr);
}
Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to,
         float duration) {
  return Start(ValueTween<Vector3>(std::move(getter), std::move(setter), to, duration), nullptr,
               nullptr);
}
Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color to,
         float duration) {
  return Start(ValueTween<Color>(std::move(getter), std::move(setter), to, duration), nullptr,
               nullptr);
}
}  // namespace DOTween

namespace DOVirtual {
Tween Float(float from, float to, float duration, std::function<void(float)> onUpdate) {
  // Stands in for a target: the getter finds `from` here when the tween starts, and the setter
  // keeps it at the latest value. Both closures share it, so it outlives this call.
  auto value = std::make_shared<float>(from);
  return DOTween::To([value] { return *value; },
                     [value, onUpdate](float v) {
                       *value = v;
                       if (onUpdate) onUpdate(v);
                     },
                     to, duration)
      .SetEase(Ease::Linear);
}

// A tween of no length that has only a delay, with the callback as its completion; it moves
// nothing, so capture and apply stay empty. A delay of zero still waits for the next frame,
// because the manager skips tweens in the frame they were added.
Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
  auto core = std::make_shared<TweenCore>();
  core->duration = 0;
  core->delay = std::max(0.0f, delay);
  core->unscaled = ignoreTimeScale;
  core->onComplete = std::move(callback);
  return Start(std::move(core), nullptr, nullptr);
}
}  // namespace DOVirtual

// Finds tweens by the transform's own address. Passing the game object to the overload below
// doesn't match them, as that is their target and not their key.
int DOKill(const Transform& t, bool complete) {
  return DOTween::Kill(&t, complete);
}
int DOKill(const Object& target, bool complete) {
  return DOTween::Kill(&target, complete);
}
// Matches the raw address that MaterialTween stored as the key, so other materials with the same
// colours or shader are not affected.
int DOKill(const Material& material, bool complete) {
  return DOTween::Kill(&material, complete);
}

}  // namespace engine
