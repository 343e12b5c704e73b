#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// The process thread pool. A job that finds no idle thread gets a new one at once, up to the
// maximum; beyond that it waits in the queue. Threads above the minimum that stay idle for a
// while retire. Jobs must not touch Lua or the scene; they hand results to the main thread.
class ThreadPool {
 public:
  ThreadPool(size_t minThreads = 0, size_t maxThreads = 0);  // 0: the number of cores
  ~ThreadPool() { Shutdown(); }
  // Waits for running jobs; jobs not yet started are dropped, later ones refused.
  void Shutdown();
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;

  void SetBounds(size_t minThreads, size_t maxThreads);
  size_t minThreads() const;
  size_t maxThreads() const;
  size_t threadCount() const;

  void Submit(std::function<void()> job);
  // Blocks until the queue is empty and no job runs (tests, shutdown).
  void WaitIdle();

 private:
  void Work(int id);
  void ReapRetired();  // with lock_ held

  mutable std::mutex lock_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> queue_;
  std::map<int, std::thread> threads_;
  std::vector<std::thread> retired_;
  size_t min_;
  size_t max_;
  size_t idleCount_ = 0;
  size_t running_ = 0;
  int nextId_ = 0;
  bool stopping_ = false;
};

}  // namespace engine
