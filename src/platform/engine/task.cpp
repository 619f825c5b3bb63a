/*
 * Suspends and resumes routines, whose nested tasks form a stack of coroutine frames. Awaiting a
 * task pushes its frame and jumps into it; its end pops and destroys that frame and returns to the
 * parent. The other awaiters fill the routine's single Wait instead, finding it through
 * Routine::current, which must be set while a frame runs.
 */
#include "platform/engine/task.h"

#include <cassert>

#include "platform/engine/log.h"
#include "platform/engine/world.h"

namespace engine {

Routine* Routine::current = nullptr;

Task& Task::operator=(Task&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Task::~Task() {
  if (handle_) handle_.destroy();
}

// Ends the whole routine, not just this task: with `done` set, the final awaiter does not resume
// the parent, so a catch block there never sees the exception.
void Task::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Debug::LogError(Str("Exception in a routine: ", e.what()));
  } catch (...) {
    Debug::LogError("Exception in a routine");
  }
  if (routine) routine->done = true;
}

std::coroutine_handle<> Task::FinalAwaiter::await_suspend(Handle h) noexcept {
  Routine* r = h.promise().routine;
  std::coroutine_handle<> next = h.promise().continuation;
  if (r && !r->stack.empty() && r->stack.back() == h) r->stack.pop_back();
  // The promise lives inside this frame, so `r` and `next` have to be read before it goes.
  h.destroy();
  if (!next || (r && r->done)) return std::noop_coroutine();
  return next;
}

std::coroutine_handle<> Task::await_suspend(std::coroutine_handle<> parent) {
  Routine* r = Routine::current;
  assert(r && "a Task is awaited outside a routine: start it with StartCoroutine");
  Handle h = Release();
  h.promise().continuation = parent;
  h.promise().routine = r;
  if (r) r->stack.push_back(h);
  return h;
}

// Innermost frame first, so a child's locals are destroyed before those of the parent awaiting it.
void Routine::DestroyFrames() {
  while (!stack.empty()) {
    auto h = stack.back();
    stack.pop_back();
    h.destroy();
  }
  done = true;
}

namespace {
Wait& CurrentWait() {
  assert(Routine::current && "a wait is awaited outside a routine");
  return Routine::current->wait;
}
int64_t Frame() {
  return World::Current().time().frameCount;
}
}  // namespace

void NextFrame::await_suspend(std::coroutine_handle<>) const {
  Wait& w = CurrentWait();
  w = {};
  w.kind = Wait::Kind::NextFrame;
  w.afterFrame = Frame();
}

void Seconds::await_suspend(std::coroutine_handle<>) const {
  Wait& w = CurrentWait();
  w = {};
  w.kind = Wait::Kind::GameTime;
  w.until = World::Current().time().time + seconds;
  w.afterFrame = Frame();
}

void RealSeconds::await_suspend(std::coroutine_handle<>) const {
  Wait& w = CurrentWait();
  w = {};
  w.kind = Wait::Kind::RealTime;
  w.until = World::Current().time().unscaledTime + seconds;
  w.afterFrame = Frame();
}

void EndOfFrame::await_suspend(std::coroutine_handle<>) const {
  Wait& w = CurrentWait();
  w = {};
  w.kind = Wait::Kind::EndOfFrame;
  // One less than NextFrame stores, so the wait can end in this same frame: awaited in frame 10,
  // it holds 9.
  w.afterFrame = Frame() - 1;
}

void Until::await_suspend(std::coroutine_handle<>) {
  Wait& w = CurrentWait();
  w = {};
  w.kind = Wait::Kind::Until;
  w.predicate = std::move(predicate);
  w.afterFrame = Frame();
}

}  // namespace engine
