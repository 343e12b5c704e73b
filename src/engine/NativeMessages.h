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
  explicit NativeMessages(Log& log) : log_(log) {}

  void Send(std::string objectName, std::string method, std::string text);
  void Deliver(Scene& scene);

 private:
  struct Message {
    std::string objectName;
    std::string method;
    std::string text;
  };
  Log& log_;
  std::mutex lock_;
  std::vector<Message> queued_;
  std::vector<Message> delivering_;
};

}  // namespace engine
