#pragma once
#include <atomic>
#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <thread>

namespace engine {

// Threads of their own, one per piece of work, each with a name the system shows (on Linux at
// most 15 bytes: a longer name keeps its last 15, where names that count up differ). For work
// that must not wait for a pool thread or hold one. Threads that have ended are joined when the
// next one starts or on Reap(); the engine joins the rest when it goes, so no thread outlives
// what it may use. Started and reaped on one thread (the main thread).
class NamedThreads {
 public:
  NamedThreads() = default;
  ~NamedThreads() { JoinAll(); }
  NamedThreads(const NamedThreads&) = delete;
  NamedThreads& operator=(const NamedThreads&) = delete;

  void Start(std::string name, std::function<void()> body);
  // Joins the threads whose body has returned.
  void Reap();
  // Asks the threads' work to stop (`stopping()`), then waits for every thread.
  void JoinAll();
  // Set once the threads are being joined: work that can end early (a script's loop) reads it.
  // It lives as long as the threads it is read on.
  const std::atomic<bool>& stopping() const { return stopping_; }
  size_t count() const { return threads_.size(); }
  // Threads whose body has not returned.
  size_t running() const;

  // The calling thread's name as the system has it.
  static std::string CurrentName();
  // As much of `name` as a thread can carry.
  static std::string SystemName(const std::string& name);

 private:
  struct Entry {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> ended;
  };
  std::list<Entry> threads_;
  std::atomic<bool> stopping_{false};
};

}  // namespace engine
