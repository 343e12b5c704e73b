/*
 * Runs each piece of work on its own thread and learns of its end through a flag shared by the
 * thread and its list entry. Start reaps ended threads before it launches another, and JoinAll
 * waits for whatever is left.
 */
#include "engine/NamedThreads.h"

#include <pthread.h>

#include <atomic>

namespace engine {

namespace {
constexpr size_t kNameBytes = 15;  // Linux: 16 with the terminating zero
}

std::string NamedThreads::SystemName(const std::string& name) {
  // A 20-byte name starts at 20 - 15 = 5, losing its first five bytes.
  return name.size() <= kNameBytes ? name : name.substr(name.size() - kNameBytes);
}

std::string NamedThreads::CurrentName() {
  char name[kNameBytes + 1] = {};
  if (pthread_getname_np(pthread_self(), name, sizeof name) != 0) return {};
  return name;
}

void NamedThreads::Start(std::string name, std::function<void()> body) {
  Reap();
  auto ended = std::make_shared<std::atomic<bool>>(false);
  std::thread thread([name = SystemName(name), body = std::move(body), ended] {
    pthread_setname_np(pthread_self(), name.c_str());
    body();
    // Set after body returns, so Reap's join has next to nothing to wait for.
    ended->store(true, std::memory_order_release);
  });
  threads_.push_back({std::move(thread), std::move(ended)});
}

void NamedThreads::Reap() {
  for (auto it = threads_.begin(); it != threads_.end();) {
    if (it->ended->load(std::memory_order_acquire)) {
      it->thread.join();
      it = threads_.erase(it);
    } else {
      ++it;
    }
  }
}

size_t NamedThreads::running() const {
  size_t n = 0;
  for (const Entry& entry : threads_) if (!entry.ended->load(std::memory_order_acquire)) ++n;
  return n;
}

void NamedThreads::JoinAll() {
  // Raised before the joins: a body that loops until stopping() would otherwise never return.
  stopping_.store(true, std::memory_order_release);
  for (Entry& entry : threads_) entry.thread.join();
  threads_.clear();
}

}  // namespace engine
