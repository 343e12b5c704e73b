#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class TaskScheduler;

// What a suspended task waits for. A wait begun in one frame is checked from the next frame
// on, except an end-of-frame wait (later in the same frame) and a condition that already
// holds (no wait at all).
struct TaskWait {
  enum class Kind { None, NextFrame, Seconds, Until, EndOfFrame, Child };
  Kind kind = Kind::None;
  int64_t frame = 0;   // frame in which the wait began
  double until = 0;    // game time at which a Seconds wait ends
  std::function<bool()> condition;
};

// A resumable task: a C++20 coroutine run by the engine's TaskScheduler on the main thread.
// A task starts when handed to the scheduler (Component::StartTask), runs until its first
// co_await, and is resumed by the loop when what it awaits has happened. Awaiting another Task
// runs that one as a child and resumes here when it ends, rethrowing what it threw.
class Task {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle self) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    TaskWait wait;
    std::exception_ptr error;
    std::exception_ptr childError;
    Handle continuation;  // the task awaiting this one
    Handle child;         // the task this one awaits
    TaskScheduler* scheduler = nullptr;

    Task get_return_object() { return Task(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent);
    void await_resume();
    Handle parent;
  };

  Task() = default;
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Task() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }
  ChildAwaiter operator co_await() && { return ChildAwaiter{Release(), {}}; }

 private:
  explicit Task(Handle handle) : handle_(handle) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Awaitables. They need the scheduler that runs the task, which the promise knows.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h);
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h);
  void await_resume() const noexcept {}
};

// Waits the given seconds of game time: it never ends while the time scale is 0.
struct WaitSeconds {
  double seconds;
  explicit WaitSeconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h);
  void await_resume() const noexcept {}
};

// Waits until the condition holds; a condition that holds already does not wait.
struct WaitUntil {
  std::function<bool()> condition;
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const { return condition(); }
  void await_suspend(Task::Handle h);
  void await_resume() const noexcept {}
};

}  // namespace engine
