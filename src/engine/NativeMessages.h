#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace engine {

class Scene;

// Text messages from native code (any thread) to a method of a named scene object,
// delivered on the main thread once per frame, in the order sent.
class NativeMessages {
 public:
  explicit NativeMessages(Log& log);
  ~NativeMessages();
  NativeMessages(const NativeMessages&) = delete;
  NativeMessages& operator=(const NativeMessages&) = delete;

  void Send(std::string objectName, std::string method, std::string text);
  void Deliver(Scene& scene);

  // Sends to the running engine's queue, for native code that holds no engine (the Java
  // side's callbacks). False when no engine runs; the message is then dropped.
  static bool SendToRunning(std::string objectName, std::string method, std::string text);

 private:
  struct Message {
    std::string objectName;
    std::string method;
    std::string text;
  };
  Log& log_;
  NativeMessages* previous_;  // the route before this queue took it
  std::mutex lock_;
  std::vector<Message> queued_;
  std::vector<Message> delivering_;
};

}  // namespace engine
