// Routines (coroutines) of a world: started, resumed after their waits, stopped
// with their owners.
#include "platform/engine/world.h"

#include <algorithm>

namespace engine {

Coroutine World::StartRoutine(Component* owner, Task task) {
  // While the world goes, nothing would resume or free a new routine.
  if (!task.valid() || destroying_) return {};
  auto routine = std::make_unique<Routine>();
  routine->id = nextRoutineId_++;
  routine->owner.Reset(owner);
  routine->hasOwner = owner != nullptr;
  auto h = task.Release();
  h.promise().routine = routine.get();
  routine->stack.push_back(h);
  Routine* raw = routine.get();
  routines_.push_back(std::move(routine));
  Resume(*raw);
  // A routine that ended at once is dropped with the others at the next resume pass.
  if (raw->done) raw->DestroyFrames();
  return Coroutine{raw->id};
}

void World::Resume(Routine& routine) {
  if (routine.done || routine.stack.empty()) {
    routine.done = true;
    return;
  }
  Routine* previous = Routine::current;
  Routine::current = &routine;
  routine.running = true;
  routine.wait = {};
  routine.stack.back().resume();
  routine.running = false;
  Routine::current = previous;
  if (routine.stack.empty()) routine.done = true;
}

size_t World::routineCount() const {
  return static_cast<size_t>(
      std::count_if(routines_.begin(), routines_.end(), [](const auto& r) { return !r->done; }));
}

void World::StopRoutine(uint64_t id) {
  for (auto& r : routines_) {
    if (r->id != id || r->done) continue;
    if (r->running)
      r->done = true;  // ends at its next wait; its frame cannot go while it runs
    else
      r->DestroyFrames();
  }
}

void World::StopRoutinesOf(const Component* owner) {
  for (size_t i = 0; i < routines_.size(); ++i) {
    Routine& r = *routines_[i];
    if (r.done || !r.hasOwner) continue;
    Component* o = r.owner.get();
    if (o != owner && o != nullptr) continue;
    if (r.running)
      r.done = true;
    else
      r.DestroyFrames();
  }
}

void World::ResumeRoutines(bool endOfFrame) {
  const int64_t frame = time_.frameCount;
  // Routines started while resuming wait for their own turn.
  size_t count = routines_.size();
  for (size_t i = 0; i < count && i < routines_.size(); ++i) {
    Routine& r = *routines_[i];
    if (r.done) continue;
    if (r.hasOwner && !r.owner) {
      r.DestroyFrames();
      continue;
    }
    const Wait& w = r.wait;
    bool ready = false;
    if (endOfFrame) {
      ready = w.kind == Wait::Kind::EndOfFrame && frame > w.afterFrame;
    } else if (frame > w.afterFrame) {
      switch (w.kind) {
        case Wait::Kind::NextFrame:
          ready = true;
          break;
        case Wait::Kind::GameTime:
          ready = time_.time + kTimeSlack >= w.until;
          break;
        case Wait::Kind::RealTime:
          ready = time_.unscaledTime + kTimeSlack >= w.until;
          break;
        case Wait::Kind::Until:
          ready = !w.predicate || w.predicate();
          break;
        default:
          break;
      }
    }
    if (ready) Resume(r);
    if (r.done) r.DestroyFrames();
  }
  routines_.erase(
      std::remove_if(routines_.begin(), routines_.end(), [](const auto& r) { return r->done; }),
      routines_.end());
}

}  // namespace engine
