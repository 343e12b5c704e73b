/*
 * Drain swaps the posted work out under the lock and runs it unlocked, so a running item can call
 * Post without deadlock.
 */
#include "engine/MainQueue.h"

#include "engine/ErrorReport.h"

namespace engine {

void MainQueue::Post(std::function<void()> work) {
  std::lock_guard lock(lock_);
  posted_.push_back(std::move(work));
}

size_t MainQueue::pending() const {
  std::lock_guard lock(lock_);
  return posted_.size();
}

void MainQueue::Drain() {
  {
    std::lock_guard lock(lock_);
    if (posted_.empty()) return;
    running_.swap(posted_);
  }
  for (auto& work : running_) {
    // Caught per item, so one failure doesn't stop the items after it.
    try {
      work();
    } catch (const std::exception& e) {
      LogEscapedException(log_, e);
    }
  }
  running_.clear();
}

}  // namespace engine
