// One frame in order, and the ways of running frames (fixed steps, until a
// condition, for some game time, waiting for work on other threads).
#include "platform/engine/world.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/engine/log.h"

namespace engine {

// Everything that runs the game here ends in Step, which takes one frame through input, time,
// starts, updates, destruction and rendering. RunFrames, RunUntil and RunSeconds repeat StepFixed,
// so game time moves by a set amount per frame however long the frame really took.
// WaitForPendingWork only sleeps and polls; game time stands still meanwhile.
double World::fixedFrameStep() const {
  return time_.targetFrameRate > 0 ? 1.0 / time_.targetFrameRate : 1.0 / 60.0;
}

bool World::HasPendingWork() const {
  for (const auto& list : systems_)
    for (const auto& system : list)
      if (system->HasPendingWork()) return true;
  return false;
}

void World::WaitForPendingWork(double limitSeconds) {
  auto start = std::chrono::steady_clock::now();
  while (HasPendingWork()) {
    if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >
        limitSeconds) {
      Debug::LogWarning(Str("waited ", limitSeconds, " s for work on other threads; going on"));
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void World::StepFixed() {
  Step(fixedFrameStep());
}

void World::RunFrames(int frames) {
  for (int i = 0; i < frames && !quitRequested_; ++i) StepFixed();
}

bool World::RunUntil(const std::function<bool()>& predicate, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (predicate()) return true;
    StepFixed();
  }
  // One more test after the last step, so a condition met by the final frame counts, and maxFrames
  // 0 still tests once.
  return predicate();
}

void World::RunSeconds(double gameSeconds) {
  // Sixty steps of 1/60 may sum to just under 1; without the slack that would cost a 61st frame.
  double end = time_.time + gameSeconds - kTimeSlack;
  int guard = 0;
  while (time_.time < end && guard++ < 10'000'000 && !quitRequested_) {
    // Game time cannot reach the end at this scale, so stop rather than spin up to the guard.
    if (time_.timeScale <= 0) break;
    StepFixed();
  }
}

void World::RunStarts() {
  while (!pendingStart_.empty()) {
    // Moved out so that a Start which queues more does not grow the list being walked; the outer
    // loop takes those in the same frame.
    auto pending = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& ref : pending) {
      Component* c = ref.get();
      if (!c || c->started_ || !c->enabledState_) continue;
      c->started_ = true;
      c->Start();
    }
  }
}

void World::RunSystems(SystemPhase phase) {
  auto& list = systems_[static_cast<int>(phase)];
  // By index, since a Tick may add a system to this phase and reallocate the list.
  for (size_t i = 0; i < list.size(); ++i) list[i]->Tick(*this);
}

void World::AddSystem(SystemPhase phase, std::unique_ptr<System> system, std::type_index type) {
  systemsByType_[type] = system.get();
  systems_[static_cast<int>(phase)].push_back(std::move(system));
}

void World::Step(double frameSeconds) {
  MakeCurrent();

  // 1. Input.
  if (inputDriver_) inputDriver_->Sample(rawInput_);
  input_.BeginFrame(rawInput_);
  if (inputObserver_) inputObserver_->OnFrameInput(*this);

  // 2. Time.
  double step = std::clamp(frameSeconds, 0.0, static_cast<double>(time_.maximumDeltaTime));
  // With the default maximum, a 2 s stall at timeScale 0.5 gives 0.333 here and a deltaTime of
  // 0.167.
  time_.unscaledDeltaTime = static_cast<float>(step);
  time_.deltaTime = static_cast<float>(step * time_.timeScale);
  time_.unscaledTime += step;
  time_.time += step * time_.timeScale;
  time_.smoothDeltaTime =
      time_.frameCount == 0
          ? time_.deltaTime
          : time_.smoothDeltaTime + (time_.deltaTime - time_.smoothDeltaTime) * 0.2f;
  ++time_.frameCount;

  // 3. Scene load, 4. Start.
  ApplyPendingScene();
  RunStarts();
  RunSystems(SystemPhase::EarlyUpdate);
  // Again, for components the EarlyUpdate systems queued: they start before this frame's physics
  // and Update.
  RunStarts();

  // 5. Physics (systems deliver their contacts after the step).
  RunSystems(SystemPhase::Physics);

  // 6. Update, routines, tweens and animators, LateUpdate.
  for (size_t i = 0, n = updaters_.size(); i < n && i < updaters_.size(); ++i) {
    // The count was taken before the loop, so components appended by an Update wait for the next
    // frame.
    Component* c = updaters_[i];
    if (c && c->started_ && c->enabledState_) c->Update();
  }
  ResumeRoutines(false);
  RunSystems(SystemPhase::Animation);
  for (size_t i = 0, n = lateUpdaters_.size(); i < n && i < lateUpdaters_.size(); ++i) {
    Component* c = lateUpdaters_[i];
    if (c && c->started_ && c->enabledState_) c->LateUpdate();
  }
  RunSystems(SystemPhase::PostLateUpdate);

  // 7. Deferred destruction; memory of everything destroyed this frame goes too.
  FlushDestroyQueue();
  CompactComponents();
  deadObjects_.clear();
  deadComponents_.clear();

  // 8. Render, 9. end-of-frame routines.
  RunSystems(SystemPhase::Render);
  ResumeRoutines(true);
}

}  // namespace engine
