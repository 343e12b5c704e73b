/*
 * Runs submitted jobs on threads that are started on demand and retire after idling. One mutex
 * guards the queue, the thread table and the counters; Work releases it only while waiting or
 * running a job. A thread cannot join itself, so a retiring one leaves its handle for Submit or
 * Shutdown. The minimum only holds threads back from retiring; none are started ahead of a job.
 */
#include "engine/ThreadPool.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>

namespace engine {

namespace {
constexpr auto kRetireAfter = std::chrono::seconds(10);
size_t Cores() { return std::max<size_t>(1, std::thread::hardware_concurrency()); }
}  // namespace

ThreadPool::ThreadPool(size_t minThreads, size_t maxThreads) : min_(0), max_(Cores()) {
  SetBounds(minThreads, maxThreads == 0 ? Cores() : maxThreads);
}

void ThreadPool::Shutdown() {
  std::map<int, std::thread> threads;
  {
    std::unique_lock lock(lock_);
    stopping_ = true;
    queue_.clear();
    threads.swap(threads_);
    wake_.notify_all();
  }
  // Joined without the lock, because the workers need it to finish their job and see the stop
  // flag.
  for (auto& [id, thread] : threads) thread.join();
  std::vector<std::thread> retired;
  {
    std::lock_guard lock(lock_);
    retired.swap(retired_);
  }
  for (auto& thread : retired) thread.join();
}

void ThreadPool::SetBounds(size_t minThreads, size_t maxThreads) {
  std::lock_guard lock(lock_);
  max_ = std::max<size_t>(1, maxThreads);
  min_ = std::min(minThreads, max_);
  wake_.notify_all();  // idle threads re-check whether they should retire
}

size_t ThreadPool::minThreads() const {
  std::lock_guard lock(lock_);
  return min_;
}

size_t ThreadPool::maxThreads() const {
  std::lock_guard lock(lock_);
  return max_;
}

size_t ThreadPool::threadCount() const {
  std::lock_guard lock(lock_);
  return threads_.size();
}

void ThreadPool::Submit(std::function<void()> job) {
  std::lock_guard lock(lock_);
  if (stopping_) return;
  ReapRetired();
  queue_.push_back(std::move(job));
  // A woken thread counts as idle until it gets the lock, so the count is compared with the whole
  // queue. With one idle thread and two quick submits, the second finds 1 < 2 and starts a thread.
  if (idleCount_ >= queue_.size()) {
    wake_.notify_one();
  } else if (threads_.size() < max_) {
    int id = nextId_++;
    threads_.emplace(id, std::thread([this, id] { Work(id); }));
  }
}

void ThreadPool::WaitIdle() {
  std::unique_lock lock(lock_);
  idle_.wait(lock, [this] { return queue_.empty() && running_ == 0; });
}

// Joining under the lock cannot deadlock: a thread listed here had nothing left to do but release
// the lock, and the caller now holds it.
void ThreadPool::ReapRetired() {
  for (auto& thread : retired_) thread.join();
  retired_.clear();
}

void ThreadPool::Work(int id) {
  std::unique_lock lock(lock_);
  for (;;) {
    if (stopping_) return;
    if (queue_.empty()) {
      ++idleCount_;
      bool woke = wake_.wait_for(lock, kRetireAfter, [this] { return stopping_ || !queue_.empty(); });
      --idleCount_;
      if (!woke && threads_.size() > min_) {
        // Retire: hand our thread object to the next Submit or the destructor to join.
        auto it = threads_.find(id);
        if (it != threads_.end()) {
          retired_.push_back(std::move(it->second));
          threads_.erase(it);
        }
        return;
      }
      continue;
    }
    auto job = std::move(queue_.front());
    queue_.pop_front();
    // Counted in the same locked step as the pop, so WaitIdle cannot see an empty queue and no
    // running job while this one is in hand.
    ++running_;
    lock.unlock();
    try {
      job();
    } catch (const std::exception& e) {
      // Jobs report their own failures; one that escapes must not take the pool down.
      std::fprintf(stderr, "[Exception] thread pool job: %s\n", e.what());
    }
    lock.lock();
    --running_;
    if (queue_.empty() && running_ == 0) idle_.notify_all();
  }
}

}  // namespace engine
