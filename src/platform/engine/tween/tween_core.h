// The state behind a tween handle; shared by tween.cpp, the manager and the
// shortcuts, not part of the public interface.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/tween/tween.h"

namespace engine::tween_detail {

// Slack so that sums of frame steps reach the durations they aim at.
inline constexpr double kSlack = 1e-6;

struct SequenceItem {
  std::shared_ptr<TweenCore> tween;  // a tween, or
  std::function<void()> callback;    // a callback
  double at = 0;                     // start on the sequence's timeline
  double duration = 0;               // all the tween's loops
};

struct TweenCore {
  // Set up.
  double duration = 0;  // one loop
  double delay = 0;
  int loops = 1;  // -1 forever
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  bool unscaled = false;
  bool relative = false;

  // What it depends on: it is dropped quietly when any of these is gone.
  bool hasTarget = false;
  Ref<Object> target;
  bool hasLink = false;
  Ref<Object> link;
  bool hasWeak = false;
  std::weak_ptr<const void> weak;
  const void* key = nullptr;  // what DOKill matches

  // Values: capture reads the start (and turns a relative end absolute); apply
  // writes the value at an eased share (0 start, 1 end); reverse swaps the two.
  std::function<void(TweenCore&)> capture;
  std::function<void(float)> apply;
  std::function<void()> reverse;
  bool captured = false;

  // Sequence.
  bool isSequence = false;
  std::vector<SequenceItem> items;
  double lastAppendAt = 0;
  double seqLocal = -1;  // the timeline position last rendered (-1 before the start)

  // Progress.
  bool inSequence = false;
  bool started = false;
  bool complete = false;
  bool killed = false;
  bool paused = false;
  bool delayDone = false;
  double delayElapsed = 0;
  double position = 0;  // over all loops, delay excluded
  int64_t createdFrame = 0;

  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
};

// All loops (infinity when looping forever).
double FullDuration(const TweenCore& c);
// Whether everything it depends on still exists.
bool Alive(const TweenCore& c);
// Shows the tween at a position (delay excluded) and calls what that crosses.
void Render(TweenCore& c, double position);
// One frame of `dt` seconds for a tween that runs by itself.
void Advance(TweenCore& c, double dt);
// Ends it; `complete` jumps to the end first.
void KillCore(TweenCore& c, bool complete);

}  // namespace engine::tween_detail
