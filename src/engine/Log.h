#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/LogKind.h"

namespace engine {

// The engine's log. Listeners run on the main thread only: a message written on another
// thread waits in a queue until the main thread drains it at the start of the next frame.
class Log {
 public:
  using Listener = std::function<void(const std::string& text, const std::string& stackTrace, LogKind kind)>;

  explicit Log(bool echoToStderr = true);

  int AddListener(Listener listener);
  void RemoveListener(int id);

  void Write(LogKind kind, std::string text, std::string stackTrace = {});
  void Info(std::string text) { Write(LogKind::Log, std::move(text)); }
  void Warning(std::string text) { Write(LogKind::Warning, std::move(text)); }
  void Error(std::string text, std::string stackTrace = {}) { Write(LogKind::Error, std::move(text), std::move(stackTrace)); }
  void Exception(std::string text, std::string stackTrace = {}) {
    Write(LogKind::Exception, std::move(text), std::move(stackTrace));
  }

  // Delivers the messages queued by other threads, in the order they were written.
  void DrainQueued();

  void SetEcho(bool echo) { echo_ = echo; }
  bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }
  // The thread that owns the listeners; the engine's creator by default.
  void SetMainThread(std::thread::id id) { mainThread_ = id; }

 private:
  struct Message {
    LogKind kind;
    std::string text;
    std::string stackTrace;
  };
  struct Entry {
    int id;
    Listener listener;
  };

  void Deliver(const Message& message);
  void Echo(const Message& message) const;

  std::thread::id mainThread_;
  bool echo_;
  std::vector<Entry> listeners_;
  int nextId_ = 1;
  bool delivering_ = false;
  std::vector<Message> reentrant_;  // written by a listener while delivering
  std::mutex queueLock_;
  std::vector<Message> queued_;     // written on other threads
  std::vector<Message> draining_;
};

}  // namespace engine
