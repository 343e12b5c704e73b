/*
 * Owns the coroutine frames of running tasks and resumes them when their waits are over. Start
 * runs a task up to its first wait, Resume walks the list in each pass, and Reap destroys what has
 * finished or been stopped. While walking_ is above zero, new entries go to incoming_ and
 * destruction is put off, because a running task may start or stop others, itself included. The
 * lists are merged and reaped once the walk ends.
 */
#include "engine/TaskScheduler.h"

#include <algorithm>

#include "engine/ErrorReport.h"
#include "engine/ObjectDB.h"

namespace engine {

TaskScheduler::~TaskScheduler() {
  for (auto* list : {&entries_, &incoming_}) {
    for (auto& entry : *list) {
      if (entry.handle) entry.handle.destroy();
      entry.handle = {};
    }
  }
}

TaskId TaskScheduler::Start(Task task, ObjectId owner) {
  Task::Handle handle = task.Release();
  // An empty task is not entered, and 0 is returned as its id.
  if (!handle) return 0;
  handle.promise().scheduler = this;
  TaskId id = nextId_++;
  (walking_ > 0 ? incoming_ : entries_).push_back({id, handle, owner, !owner.IsNone(), false});
  ++walking_;  // tasks this one starts must not move entries_ under us
  handle.resume();
  --walking_;
  // A start from inside another task leaves merging and reaping to the outermost walk.
  if (walking_ == 0) {
    std::move(incoming_.begin(), incoming_.end(), std::back_inserter(entries_));
    incoming_.clear();
    // A task that never suspended is already done and is destroyed here, so the returned id may
    // belong to a finished task.
    Reap();
  }
  return id;
}

void TaskScheduler::Adopt(Task::Handle child, Task::Handle parent) {
  child.promise().scheduler = this;
  ObjectId owner;
  bool owned = false;
  // The child takes over its parent's owner, so StopOwnedBy reaches both.
  if (Entry* entry = FindByHandle(parent)) {
    owner = entry->owner;
    owned = entry->owned;
  }
  (walking_ > 0 ? incoming_ : entries_).push_back({nextId_++, child, owner, owned, false});
}

void TaskScheduler::Stop(TaskId id) {
  for (auto* list : {&entries_, &incoming_}) {
    for (auto& entry : *list) {
      // Only a mark is set, since the task may be the one now running and its frame must not be
      // destroyed beneath it. IsRunning and count leave it out from this moment.
      if (entry.id == id) entry.stopped = true;
    }
  }
  if (walking_ == 0) Reap();
}

void TaskScheduler::StopOwnedBy(ObjectId owner) {
  for (auto* list : {&entries_, &incoming_}) {
    for (auto& entry : *list) {
      // The owned flag keeps tasks started without an owner from matching.
      if (entry.owned && entry.owner == owner) entry.stopped = true;
    }
  }
  if (walking_ == 0) Reap();
}

bool TaskScheduler::IsRunning(TaskId id) const {
  for (const auto* list : {&entries_, &incoming_}) {
    for (const auto& entry : *list) {
      if (entry.id == id) return entry.handle && !entry.stopped && !entry.handle.done();
    }
  }
  return false;
}

size_t TaskScheduler::count() const {
  size_t n = 0;
  for (const auto* list : {&entries_, &incoming_}) {
    for (const auto& entry : *list) n += entry.handle && !entry.stopped && !entry.handle.done();
  }
  return n;
}

bool TaskScheduler::Ready(const TaskWait& wait, bool endOfFrame) const {
  using Kind = TaskWait::Kind;
  if (wait.kind == Kind::EndOfFrame) return endOfFrame;
  // A task awaiting a child is not resumed from here; the child's end does that.
  if (endOfFrame || wait.kind == Kind::Child) return false;
  // A wait begun in frame 7 is first looked at in frame 8, even if its time has already passed or
  // its condition holds.
  if (wait.kind != Kind::None && time_.frameCount() <= wait.frame) return false;
  switch (wait.kind) {
    case Kind::Seconds: return time_.time() >= wait.until;
    case Kind::Until: return wait.condition();
    default: return true;
  }
}

// Resumes each entry that is ready. entries_ does not grow during the walk, so the reference to an
// entry stays valid across resume, and tasks started meanwhile get their first check in a later
// pass.
void TaskScheduler::Resume(bool endOfFrame) {
  ++walking_;
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& entry = entries_[i];
    if (entry.stopped || !entry.handle || entry.handle.done()) continue;
    // A task whose owner no longer exists is stopped before any more of its code runs.
    if (entry.owned && ObjectDB::Get(entry.owner) == nullptr) {
      entry.stopped = true;
      continue;
    }
    bool ready = false;
    try {
      ready = Ready(entry.handle.promise().wait, endOfFrame);
    } catch (const std::exception& e) {  // a failing wait condition ends its task
      LogEscapedException(log_, e);
      entry.stopped = true;
    }
    if (!ready) continue;
    // Cleared before resuming, because the task records its next wait while it runs and a later
    // reset would wipe that out.
    entry.handle.promise().wait = {};
    entry.handle.resume();
  }
  --walking_;
  std::move(incoming_.begin(), incoming_.end(), std::back_inserter(entries_));
  incoming_.clear();
  Reap();
}

TaskScheduler::Entry* TaskScheduler::FindByHandle(Task::Handle h) {
  for (auto* list : {&entries_, &incoming_}) {
    for (auto& entry : *list) {
      if (entry.handle == h) return &entry;
    }
  }
  return nullptr;
}

// Destroys a task's frame and empties its handle but leaves the entry in the list, so that Reap's
// indices and references hold while children are destroyed recursively.
void TaskScheduler::DestroyEntry(Entry& entry) {
  if (!entry.handle) return;
  // A child still running would resume a parent that no longer exists: it goes first.
  if (Task::Handle child = entry.handle.promise().child) {
    if (Entry* childEntry = FindByHandle(child)) DestroyEntry(*childEntry);
  }
  if (Task::Handle parent = entry.handle.promise().continuation) {
    // The parent must forget this handle, or destroying the parent later would look up a frame
    // that is gone.
    if (parent.promise().child == entry.handle) parent.promise().child = {};
  }
  // The handle is emptied first, so a lookup made while the frame's locals are being destroyed no
  // longer finds this entry.
  Task::Handle handle = std::exchange(entry.handle, {});
  handle.destroy();
}

void TaskScheduler::Reap() {
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& entry = entries_[i];
    // Already destroyed as the child of an earlier entry.
    if (!entry.handle) continue;
    if (entry.stopped) {
      DestroyEntry(entry);
    } else if (entry.handle.done()) {
      // Only errors that no parent took over are still here.
      if (auto error = std::exchange(entry.handle.promise().error, nullptr)) LogEscapedException(log_, error);
      DestroyEntry(entry);
    }
  }
  // Emptied entries are removed together, after the walk has finished with its indices.
  std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

}  // namespace engine
