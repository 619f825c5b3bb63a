// Cooperative routines on C++20 coroutines. A component starts one with
// StartCoroutine(Run()); Run returns Task and awaits NextFrame(), Seconds(t),
// RealSeconds(t), EndOfFrame(), Until(pred) or another Task. A routine runs at
// once up to its first wait and ends when stopped, when its object becomes
// inactive, or when its component is destroyed; its locals are destroyed then.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/object.h"

namespace engine {

class Component;
struct Routine;

// What a suspended routine waits for.
struct Wait {
  enum class Kind { None, NextFrame, GameTime, RealTime, EndOfFrame, Until };
  Kind kind = Kind::None;
  double until = 0;        // time to reach for GameTime / RealTime
  int64_t afterFrame = 0;  // resumes in a later frame than this one
  std::function<bool()> predicate;
};

// A routine's coroutine. Owns its frame until started or awaited.
class Task {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    Task get_return_object() { return Task(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    std::coroutine_handle<> continuation;
    Routine* routine = nullptr;
  };

  Task() = default;
  explicit Task(Handle h) : handle_(h) {}
  Task(Task&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Task& operator=(Task&& other) noexcept;
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task();

  bool valid() const { return static_cast<bool>(handle_); }
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

  // Awaiting a task runs it inside the current routine and resumes when it ends.
  bool await_ready() const noexcept { return !handle_; }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent);
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

// A started routine: the stack of nested task frames and what the top one waits for.
struct Routine {
  uint64_t id = 0;
  Ref<Component> owner;
  bool hasOwner = false;  // false for routines run by the world itself
  std::vector<std::coroutine_handle<>> stack;
  Wait wait;
  bool done = false;
  bool running = false;

  void DestroyFrames();
  static Routine* current;  // the routine being resumed right now
};

// Handle to a started routine, for StopCoroutine. Stale once the routine ends.
struct Coroutine {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<>) const;
  void await_resume() const noexcept {}
};

// Waits this many seconds of game time (stands still at time scale 0).
struct Seconds {
  double seconds;
  explicit Seconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<>) const;
  void await_resume() const noexcept {}
};

// Waits this many seconds of unscaled time.
struct RealSeconds {
  double seconds;
  explicit RealSeconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<>) const;
  void await_resume() const noexcept {}
};

// Waits until the frame has been rendered.
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<>) const;
  void await_resume() const noexcept {}
};

// Waits until the predicate holds, checked once a frame from the next frame on.
struct Until {
  std::function<bool()> predicate;
  explicit Until(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<>);
  void await_resume() const noexcept {}
};

}  // namespace engine
