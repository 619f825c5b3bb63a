// Tweens: a value moved from where it is to a target over a time with an ease,
// and sequences of them. Create them with the DO... functions (tween_shortcuts.h);
// the handle they return sets them up in a chain:
//   DOScale(transform(), 1.2f, 0.3f).SetEase(Ease::OutBack).OnComplete([this] { ... });
// A tween starts by itself on the frame after it was made, runs on game time
// (SetUpdate(true): on real time, also while the time scale is 0) and dies
// quietly, without callbacks, when the object it moves is destroyed.
// The handle is safe to keep: once the tween is over it reads as inactive.
#pragma once

#include <functional>
#include <memory>

#include "platform/engine/tween/ease.h"

namespace engine {

class Object;
class GameObject;

namespace tween_detail {
struct TweenCore;
}

enum class LoopType {
  Restart,  // each loop starts again from the start value
  Yoyo,     // every second loop runs backwards
};

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<tween_detail::TweenCore> core) : core_(std::move(core)) {}

  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);  // before the first loop only
  // Loop count (-1 forever; a tween in a sequence runs its loops within its slot).
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetUpdate(bool unscaledTime);  // true: real time, runs while the time scale is 0
  // Ends this tween (quietly) when the object is destroyed, as its own target does.
  Tween& SetLink(Object* owner);
  // Runs from the given end value back to the current one.
  Tween& From();
  Tween& SetRelative(bool relative = true);  // the end value is an offset from the start value

  Tween& OnStart(std::function<void()> callback);         // when it starts moving (after the delay)
  Tween& OnUpdate(std::function<void()> callback);        // after every step
  Tween& OnStepComplete(std::function<void()> callback);  // at the end of every loop
  Tween& OnComplete(std::function<void()> callback);      // at the end of the last loop
  Tween& OnKill(std::function<void()> callback);  // when it is removed (not when quietly dropped)

  // Stops it; with `complete` it first jumps to its end value and calls OnComplete.
  void Kill(bool complete = false);
  void Complete();  // jumps to the end (calls OnComplete) and ends
  void Pause();
  void Play();

  bool IsActive() const;   // not yet finished, killed or dropped
  bool IsPlaying() const;  // active, started and not paused
  bool IsComplete() const;
  // One loop's duration, or all loops with `includeLoops` (-1 when looping forever).
  float Duration(bool includeLoops = true) const;
  float Elapsed() const;  // seconds run, delay excluded
  explicit operator bool() const { return IsActive(); }

  const std::shared_ptr<tween_detail::TweenCore>& core() const { return core_; }

 protected:
  std::shared_ptr<tween_detail::TweenCore> core_;
};

// Tweens and callbacks placed on one timeline. Built right after creation (before
// it starts); the tweens added become part of it and no longer run by themselves.
class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<tween_detail::TweenCore> core) : Tween(std::move(core)) {}

  Sequence& Append(Tween tween);                   // after everything so far
  Sequence& Join(Tween tween);                     // at the start of the last append
  Sequence& Insert(float atSeconds, Tween tween);  // at a time
  Sequence& Prepend(Tween tween);                  // before everything (moves the rest later)
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atSeconds, std::function<void()> callback);
};

namespace DOTween {
// A new empty sequence (runs from the next frame).
Sequence NewSequence();
inline Sequence Sequence() {
  return NewSequence();
}
// Kills every tween moving this target (a Transform's or a component's address,
// or a material); returns how many.
int Kill(const void* target, bool complete = false);
int KillAll(bool complete = false);
bool IsTweening(const void* target);
int TotalPlayingTweens();
}  // namespace DOTween

}  // namespace engine
