#pragma once
#include <cstdint>
#include <iterator>
#include <vector>

#include "engine/Log.h"
#include "engine/ObjectId.h"
#include "engine/Task.h"
#include "engine/Time.h"

namespace engine {

using TaskId = uint64_t;

// Runs the resumable tasks. A task belongs to a component (or to nobody) and is stopped,
// without being resumed again, when that component goes. An error escaping a task is logged
// as Exception and ends that task only.
class TaskScheduler {
 public:
  TaskScheduler(Time& time, Log& log) : time_(time), log_(log) {}
  ~TaskScheduler();
  TaskScheduler(const TaskScheduler&) = delete;
  TaskScheduler& operator=(const TaskScheduler&) = delete;

  // Starts the task at once: it runs until its first suspension inside this call.
  TaskId Start(Task task, ObjectId owner = {});
  void Stop(TaskId id);
  void StopOwnedBy(ObjectId owner);
  bool IsRunning(TaskId id) const;
  size_t count() const;

  // Loop phases.
  void ResumeUpdate() { Resume(false); }
  void ResumeEndOfFrame() { Resume(true); }

  const Time& time() const { return time_; }
  // Used by ChildAwaiter: registers a child that its parent resumes by symmetric transfer.
  void Adopt(Task::Handle child, Task::Handle parent);

 private:
  struct Entry {
    TaskId id;
    Task::Handle handle;
    ObjectId owner;
    bool owned;
    bool stopped;
  };

  void Resume(bool endOfFrame);
  bool Ready(const TaskWait& wait, bool endOfFrame) const;
  void Reap();
  void DestroyEntry(Entry& entry);
  Entry* FindByHandle(Task::Handle h);

  Time& time_;
  Log& log_;
  std::vector<Entry> entries_;
  std::vector<Entry> incoming_;  // started while entries_ is being walked
  int walking_ = 0;
  TaskId nextId_ = 1;
};

}  // namespace engine
