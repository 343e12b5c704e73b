/*
 * Connects suspended tasks to the scheduler that resumes them. Awaiting a frame, a time or a
 * condition records a wait in the task's promise, which the scheduler reads later. Awaiting
 * another task instead switches straight into the child, and the child's end switches straight
 * back to the parent, handing over any exception on the way.
 */
#include "engine/Task.h"

#include <stdexcept>

#include "engine/TaskScheduler.h"

namespace engine {

namespace {
TaskScheduler& SchedulerOf(Task::Handle h) {
  TaskScheduler* scheduler = h.promise().scheduler;
  if (scheduler == nullptr) throw std::logic_error("a task must be started by the task scheduler");
  return *scheduler;
}

void SetWait(Task::Handle h, TaskWait::Kind kind, double seconds = 0, std::function<bool()> condition = {}) {
  const Time& time = SchedulerOf(h).time();
  TaskWait& wait = h.promise().wait;
  wait.kind = kind;
  // The frame and the end time are fixed when the wait begins: 2 seconds awaited at game time 10
  // end at 12.
  wait.frame = time.frameCount();
  wait.until = time.time() + seconds;
  wait.condition = std::move(condition);
}
}  // namespace

std::coroutine_handle<> Task::FinalAwaiter::await_suspend(Handle self) noexcept {
  promise_type& p = self.promise();
  // A task without a parent keeps its error in its promise, where the scheduler's Reap logs it.
  if (!p.continuation) return std::noop_coroutine();
  promise_type& parent = p.continuation.promise();
  // The error moves to the parent, so Reap does not log it for the child too.
  parent.childError = std::exchange(p.error, nullptr);
  parent.child = {};
  parent.wait = {};
  // Clearing the link keeps the later destruction of this finished task from touching its parent.
  // The frame itself stays suspended until Reap destroys it.
  return std::exchange(p.continuation, {});
}

std::coroutine_handle<> Task::ChildAwaiter::await_suspend(Handle parentHandle) {
  parent = parentHandle;
  TaskScheduler& scheduler = SchedulerOf(parentHandle);
  child.promise().continuation = parentHandle;
  parentHandle.promise().child = child;
  parentHandle.promise().wait = {};
  parentHandle.promise().wait.kind = TaskWait::Kind::Child;
  // Adopting gives the child its scheduler before it runs, which its own awaits require.
  scheduler.Adopt(child, parentHandle);
  return child;
}

void Task::ChildAwaiter::await_resume() {
  // parent is set only if the await really suspended.
  if (!parent) return;
  if (auto error = std::exchange(parent.promise().childError, nullptr)) std::rethrow_exception(error);
}

void NextFrame::await_suspend(Task::Handle h) { SetWait(h, TaskWait::Kind::NextFrame); }
void EndOfFrame::await_suspend(Task::Handle h) { SetWait(h, TaskWait::Kind::EndOfFrame); }
void WaitSeconds::await_suspend(Task::Handle h) { SetWait(h, TaskWait::Kind::Seconds, seconds); }
void WaitUntil::await_suspend(Task::Handle h) { SetWait(h, TaskWait::Kind::Until, 0, std::move(condition)); }

}  // namespace engine
