/*
 * Plays tweens and sequences from a shared TweenCore, which the Tween and Sequence handles only
 * configure. Advance uses up the delay and hands the new position to Render, which applies the
 * eased value or runs a sequence's timeline, rendering its children in turn, and then fires the
 * callbacks. Positions count seconds over all loops, and LoopLocal maps them into one loop. User
 * callbacks may kill a tween at nearly any point, so `killed` is tested again after them.
 */
#include "platform/engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/tween/tween_core.h"
#include "platform/engine/tween/tween_manager.h"

namespace engine {

namespace tween_detail {

// Length over all loops, without the delay: 2 s with 3 loops gives 6. Zero loops count as one,
// negative ones as endless.
double FullDuration(const TweenCore& c) {
  if (c.loops < 0) return std::numeric_limits<double>::infinity();
  return c.duration * std::max(c.loops, 1);
}

// The has... flags tell "never had one" from "had one that is gone". One dead child makes its
// whole sequence dead.
bool Alive(const TweenCore& c) {
  if (c.hasTarget && !c.target) return false;
  if (c.hasLink && !c.link) return false;
  if (c.hasWeak && c.weak.expired()) return false;
  for (const SequenceItem& item : c.items)
    if (item.tween && !Alive(*item.tween)) return false;
  return true;
}

namespace {

int CompletedLoops(const TweenCore& c, double position) {
  if (c.duration <= 0) return 0;
  // The slack counts a loop whose end was missed by a rounding error. With duration 2 and 3 loops,
  // position 4 gives 2 and anything past 6 stays at 3.
  int n = static_cast<int>(std::floor((position + kSlack) / c.duration));
  return c.loops < 0 ? n : std::min(n, std::max(c.loops, 1));
}

// The position inside the current loop, run backwards on odd Yoyo loops.
double LoopLocal(const TweenCore& c, double position, int* loopOut = nullptr) {
  double d = c.duration;
  int loop = 0;
  double local = d;
  if (d > 0) {
    double full = FullDuration(c);
    if (position + kSlack >= full) {
      // The very end belongs to the last loop, not to the start of one that does not exist.
      loop = std::max(c.loops, 1) - 1;
      local = d;
    } else {
      loop = static_cast<int>(std::floor((position + kSlack) / d));
      local = std::clamp(position - loop * d, 0.0, d);
    }
  }
  // With duration 2 and 2 Yoyo loops, position 2.5 is 0.5 into loop 1 and maps to 1.5; position 4
  // maps to 0, back at the start.
  if (c.loopType == LoopType::Yoyo && loop % 2 == 1) local = d - local;
  if (loopOut) *loopOut = loop;
  return local;
}

void RenderChild(SequenceItem& item, double local) {
  TweenCore& child = *item.tween;
  if (child.killed) return;
  Render(child, std::clamp(local, 0.0, item.duration));
}

// Runs the sequence's timeline from `a` to `b` (either direction), calling the
// callbacks crossed and showing every tween whose slot the step touches.
void RunItems(TweenCore& seq, double a, double b) {
  auto& items = seq.items;
  if (b >= a) {
    for (size_t i = 0; i < items.size() && !seq.killed; ++i) {
      SequenceItem& item = items[i];
      if (!item.tween) {
        // Open at `a` and closed at `b`, so a callback on the border of two steps is called by the
        // first only.
        if (a + kSlack < item.at && item.at <= b + kSlack && item.callback) item.callback();
        continue;
      }
      double end = item.at + item.duration;
      if (b + kSlack < item.at) continue;  // not reached
      // Already shown at its end by an earlier step.
      if (a >= end && item.tween->started && item.tween->position >= item.duration) continue;
      // A step that jumps over the whole slot still shows the tween, clamped to its end.
      RenderChild(item, b - item.at);
    }
  } else {
    // Last to first, so that where several tweens drive one value the earliest has the final say
    // on the way back.
    for (size_t i = items.size(); i-- > 0 && !seq.killed;) {
      SequenceItem& item = items[i];
      if (!item.tween) {
        // Leaves out `a` and includes `b`: at a Yoyo turn the callback has just been called by the
        // forward run and is not repeated.
        if (b - kSlack <= item.at && item.at < a - kSlack && item.callback) item.callback();
        continue;
      }
      if (a + kSlack < item.at) continue;  // never reached on the way back
      // It has changed nothing yet, and rendering it would capture values and call onStart.
      if (!item.tween->started) continue;
      RenderChild(item, b - item.at);
    }
  }
}

void RenderSequence(TweenCore& seq, double oldPosition, double position) {
  double d = seq.duration;
  if (d <= 0) {
    RunItems(seq, seq.seqLocal, 0);
    seq.seqLocal = 0;
    return;
  }
  int oldLoop = 0, newLoop = 0;
  LoopLocal(seq, oldPosition, &oldLoop);
  double target = LoopLocal(seq, position, &newLoop);
  if (!seq.started || seq.seqLocal < 0) oldLoop = std::min(oldLoop, newLoop);
  // Every loop the step crosses is played to its end, so a long frame skips no callbacks. With
  // duration 1 and Restart, going from 0.9 to 2.3 runs 0.9 to 1, then a full loop, then up to 0.3.
  for (int loop = oldLoop; loop <= newLoop && !seq.killed; ++loop) {
    bool backwards = seq.loopType == LoopType::Yoyo && loop % 2 == 1;
    double to = loop == newLoop ? target : (backwards ? 0.0 : d);
    RunItems(seq, seq.seqLocal, to);
    seq.seqLocal = to;
    // A Yoyo loop begins where the last one ended, so it needs no rewind.
    if (loop == newLoop || seq.loopType == LoopType::Yoyo) continue;
    // Restart: put every tween back at its start, then run the timeline again.
    for (size_t i = seq.items.size(); i-- > 0;) {
      SequenceItem& item = seq.items[i];
      if (item.tween && item.tween->started) {
        RenderChild(item, 0);
        // Lets onComplete fire again in the next loop. Cleared after the rewind, because a
        // zero-length child rendered at 0 would otherwise complete there and then.
        item.tween->complete = false;
      }
    }
    // Lies before 0, so that callbacks placed at 0 are crossed again.
    seq.seqLocal = -1;
  }
}

}  // namespace

void Render(TweenCore& c, double position) {
  if (!c.started) {
    c.started = true;
    // Start values are read at the first render, after any delay, unless From() has already taken
    // them.
    if (c.capture && !c.captured) {
      c.capture(c);
      c.captured = true;
    }
    if (c.onStart) c.onStart();
    if (c.killed) return;
  }
  double full = FullDuration(c);
  // Snapped to the exact end, so the completion tests below need no slack.
  if (position + kSlack >= full) position = full;
  position = std::max(position, 0.0);
  double old = c.position;
  if (c.isSequence) {
    RenderSequence(c, old, position);
    if (c.killed) return;
  } else if (c.apply) {
    double local = LoopLocal(c, position);
    float share = c.duration > 0 ? static_cast<float>(local / c.duration) : 1.0f;
    c.apply(EaseEvaluate(c.ease, share));
  }
  c.position = position;
  if (c.onUpdate) c.onUpdate();
  int crossed = CompletedLoops(c, position) - CompletedLoops(c, old);
  // CompletedLoops is 0 for a zero-length tween, so its single step is counted here.
  if (c.duration <= 0 && position >= full && !c.complete) crossed = 1;
  for (int i = 0; i < crossed && c.onStepComplete && !c.killed; ++i) c.onStepComplete();
  if (position >= full && !c.complete && !c.killed) {
    // Set before the callback, so a Kill(true) from inside it does not render the end a second
    // time.
    c.complete = true;
    if (c.onComplete) c.onComplete();
  }
}

void Advance(TweenCore& c, double dt) {
  if (!c.delayDone) {
    c.delayElapsed += dt;
    if (c.delayElapsed + kSlack < c.delay) return;
    // Time beyond the delay is played at once: with a delay of 0.5, 0.48 elapsed and a step of
    // 0.05, the tween starts 0.03 in.
    dt = std::max(c.delayElapsed - c.delay, 0.0);
    c.delayDone = true;
  }
  Render(c, c.position + dt);
  if (c.complete && !c.killed) KillCore(c, false);
}

void KillCore(TweenCore& c, bool complete) {
  if (c.killed) return;
  if (complete && !c.complete) {
    double full = FullDuration(c);
    // Forever: end where the current loop ends.
    if (std::isinf(full)) c.loops = CompletedLoops(c, c.position) + 1;
    c.delayDone = true;
    Render(c, FullDuration(c));
  }
  // Callbacks run by Render may have killed it already, and onKill must not run twice.
  if (c.killed) return;
  c.killed = true;
  if (c.onKill) c.onKill();
}

}  // namespace tween_detail

using tween_detail::TweenCore;

Tween& Tween::SetEase(Ease ease) {
  if (core_) core_->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (core_) core_->delay = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (core_) {
    core_->loops = loops < 0 ? -1 : std::max(loops, 1);
    core_->loopType = type;
  }
  return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
  if (core_) core_->unscaled = unscaledTime;
  return *this;
}

Tween& Tween::SetLink(Object* owner) {
  if (core_) {
    core_->hasLink = true;
    core_->link.Reset(owner);
  }
  return *this;
}

// Works only before the first render. Capturing first keeps the present value as the end to run
// to; marking it captured stops Render from reading the jumped value instead. The jump shows at
// once, even with a delay set.
Tween& Tween::From() {
  // Jump to the given end now and run back to where the value is.
  if (core_ && !core_->started && core_->capture && core_->reverse) {
    core_->capture(*core_);
    core_->captured = true;
    core_->reverse();
    if (core_->apply) core_->apply(0.0f);
  }
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (core_) core_->relative = relative;
  return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
  if (core_) core_->onStart = std::move(callback);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (core_) core_->onUpdate = std::move(callback);
  return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> callback) {
  if (core_) core_->onStepComplete = std::move(callback);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
  if (core_) core_->onComplete = std::move(callback);
  return *this;
}
Tween& Tween::OnKill(std::function<void()> callback) {
  if (core_) core_->onKill = std::move(callback);
  return *this;
}

void Tween::Kill(bool complete) {
  if (!core_ || core_->killed) return;
  // With its target or link gone there is nothing to move to the end, but onKill still runs.
  if (complete && !tween_detail::Alive(*core_)) complete = false;
  tween_detail::KillCore(*core_, complete);
}

void Tween::Complete() {
  Kill(true);
}

void Tween::Pause() {
  if (core_) core_->paused = true;
}

void Tween::Play() {
  if (core_) core_->paused = false;
}

bool Tween::IsActive() const {
  return core_ && !core_->killed && tween_detail::Alive(*core_);
}

bool Tween::IsPlaying() const {
  // False during the delay, as `started` is set by the first render.
  return IsActive() && core_->started && !core_->paused;
}

bool Tween::IsComplete() const {
  return core_ && core_->complete;
}

float Tween::Duration(bool includeLoops) const {
  if (!core_) return 0;
  if (!includeLoops) return static_cast<float>(core_->duration);
  double full = tween_detail::FullDuration(*core_);
  // Endless tweens report -1.
  return std::isinf(full) ? -1.0f : static_cast<float>(full);
}

float Tween::Elapsed() const {
  return core_ ? static_cast<float>(core_->position) : 0.0f;
}

// --- sequences ---

namespace {

// Moves a tween onto a sequence's timeline at `at`; its own delay shifts it later.
tween_detail::SequenceItem TakeIntoSequence(TweenCore& seq, const Tween& tween, double at) {
  tween_detail::SequenceItem item;
  const auto& child = tween.core();
  if (!child || child.get() == &seq) return item;
  child->inSequence = true;
  if (child->loops < 0) child->loops = 1;  // a slot on a timeline has an end
  item.tween = child;
  // The delay becomes part of the slot's start and is then cleared, so it is not waited for twice.
  // Taken at 2 with delay 0.5, duration 1 and 2 loops, the slot starts at 2.5 and lasts 2.
  item.at = at + child->delay;
  child->delay = 0;
  child->delayDone = true;
  item.duration = tween_detail::FullDuration(*child);
  return item;
}

void AddItem(TweenCore& seq, tween_detail::SequenceItem item) {
  seq.duration = std::max(seq.duration, item.at + item.duration);
  // Kept in time order (stable) so that callbacks and tweens run in timeline order.
  auto pos =
      std::upper_bound(seq.items.begin(), seq.items.end(), item.at,
                       [](double at, const tween_detail::SequenceItem& i) { return at < i.at; });
  seq.items.insert(pos, std::move(item));
}

void Shift(TweenCore& seq, double by) {
  for (auto& item : seq.items) item.at += by;
  seq.duration += by;
  seq.lastAppendAt += by;
}

}  // namespace

Sequence& Sequence::Append(Tween tween) {
  if (!core_) return *this;
  auto item = TakeIntoSequence(*core_, tween, core_->duration);
  if (!item.tween) return *this;
  // Noted before AddItem extends the duration, so a following Join starts beside this tween. Join
  // leaves it alone, so several joined tweens share one start.
  core_->lastAppendAt = core_->duration;
  AddItem(*core_, std::move(item));
  return *this;
}

Sequence& Sequence::Join(Tween tween) {
  if (!core_) return *this;
  auto item = TakeIntoSequence(*core_, tween, core_->lastAppendAt);
  if (item.tween) AddItem(*core_, std::move(item));
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
  if (!core_) return *this;
  auto item = TakeIntoSequence(*core_, tween, std::max(0.0f, atSeconds));
  if (item.tween) AddItem(*core_, std::move(item));
  return *this;
}

Sequence& Sequence::Prepend(Tween tween) {
  if (!core_) return *this;
  auto item = TakeIntoSequence(*core_, tween, 0);
  if (!item.tween) return *this;
  // Makes room for the delay as well as the length, and runs before AddItem so that the new item
  // itself stays put.
  Shift(*core_, item.at + item.duration);
  core_->lastAppendAt = 0;
  AddItem(*core_, std::move(item));
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (core_) {
    // A Join after an interval therefore starts with the interval, not after it.
    core_->lastAppendAt = core_->duration;
    core_->duration += std::max(0.0f, seconds);
  }
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (core_) Shift(*core_, std::max(0.0f, seconds));
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (!core_) return *this;
  tween_detail::SequenceItem item;
  item.callback = std::move(callback);
  // lastAppendAt is left as it was, so a Join after a callback still lines up with the tween or
  // interval appended before it.
  item.at = core_->duration;
  AddItem(*core_, std::move(item));
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
  if (!core_) return *this;
  tween_detail::SequenceItem item;
  item.callback = std::move(callback);
  item.at = std::max(0.0f, atSeconds);
  AddItem(*core_, std::move(item));
  return *this;
}

namespace DOTween {

engine::Sequence NewSequence() {
  auto core = std::make_shared<TweenCore>();
  core->isSequence = true;
  core->ease = Ease::Linear;  // a timeline runs evenly; its tweens ease themselves
  TweenManager::Current().Add(core);
  return engine::Sequence(core);
}

int Kill(const void* target, bool complete) {
  return TweenManager::Current().Kill(target, complete);
}
int KillAll(bool complete) {
  return TweenManager::Current().KillAll(complete);
}
bool IsTweening(const void* target) {
  return TweenManager::Current().IsTweening(target);
}
int TotalPlayingTweens() {
  return TweenManager::Current().playingCount();
}

}  // namespace DOTween

}  // namespace engine
