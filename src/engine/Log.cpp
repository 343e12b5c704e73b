/*
 * Every message passes through Write, which echoes it to stderr and then picks a route by thread.
 * Messages from other threads wait in a locked queue until DrainQueued; those from the main thread
 * go straight to Deliver, or into a second list while a delivery is running. Deliver then works
 * through that second list after the first message, so listeners see messages one after another,
 * not nested.
 */
#include "engine/Log.h"

#include <cstdio>

namespace engine {

Log::Log(bool echoToStderr) : mainThread_(std::this_thread::get_id()), echo_(echoToStderr) {}

int Log::AddListener(Listener listener) {
  int id = nextId_++;
  listeners_.push_back({id, std::move(listener)});
  return id;
}

void Log::RemoveListener(int id) {
  for (auto& entry : listeners_) {
    if (entry.id == id) entry.listener = nullptr;  // erased after delivery ends
  }
  if (!delivering_) std::erase_if(listeners_, [](const Entry& e) { return !e.listener; });
}

void Log::Write(LogKind kind, std::string text, std::string stackTrace) {
  Message message{kind, std::move(text), std::move(stackTrace)};
  // The echo comes before the thread check, so a worker's message reaches stderr at once, though
  // listeners get it only on the next drain.
  if (echo_) Echo(message);
  if (!IsMainThread()) {
    std::lock_guard lock(queueLock_);
    queued_.push_back(std::move(message));
    return;
  }
  if (delivering_) {
    reentrant_.push_back(std::move(message));
    return;
  }
  Deliver(message);
}

void Log::DrainQueued() {
  {
    std::lock_guard lock(queueLock_);
    if (queued_.empty()) return;
    // Swapping keeps the lock short: other threads can go on writing while the listeners run.
    draining_.swap(queued_);
  }
  for (const auto& message : draining_) Deliver(message);
  draining_.clear();
}

void Log::Deliver(const Message& first) {
  delivering_ = true;
  // A destructor does this so that an exception from a listener also lowers the flag; otherwise
  // later main-thread messages would pile up undelivered. Messages still waiting in the reentrant
  // list are then dropped.
  struct Reset {
    Log* log;
    ~Reset() {
      log->reentrant_.clear();
      log->delivering_ = false;
      std::erase_if(log->listeners_, [](const Entry& e) { return !e.listener; });
    }
  } reset{this};
  auto notify = [this](const Message& message) {
    for (size_t i = 0; i < listeners_.size(); ++i) {
      if (listeners_[i].listener) listeners_[i].listener(message.text, message.stackTrace, message.kind);
    }
  };
  notify(first);
  // Messages that listeners wrote meanwhile follow in order; moved out first because a
  // listener may append more while one is delivered.
  for (size_t next = 0; next < reentrant_.size(); ++next) {
    Message message = std::move(reentrant_[next]);
    notify(message);
  }
}

void Log::Echo(const Message& message) const {
  // Written by length: a text may hold a NUL.
  std::string line = "[" + std::string(LogKindName(message.kind)) + "] " + message.text + "\n";
  if (!message.stackTrace.empty() && (message.kind == LogKind::Error || message.kind == LogKind::Exception)) {
    line += message.stackTrace + "\n";
  }
  std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace engine
