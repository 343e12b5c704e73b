#include "engine/NativeMessages.h"

#include "engine/Scene.h"

namespace engine {

namespace {
// The queue of the running engine. A Java thread may send while the engine goes away, so the
// route is taken and given back under a lock rather than read from the current engine.
std::mutex routeLock;
NativeMessages* route = nullptr;
}  // namespace

NativeMessages::NativeMessages(Log& log) : log_(log) {
  std::lock_guard lock(routeLock);
  previous_ = route;
  route = this;
}

NativeMessages::~NativeMessages() {
  std::lock_guard lock(routeLock);
  if (route == this) route = previous_;
}

bool NativeMessages::SendToRunning(std::string objectName, std::string method, std::string text) {
  std::lock_guard lock(routeLock);
  if (route == nullptr) return false;
  route->Send(std::move(objectName), std::move(method), std::move(text));
  return true;
}

void NativeMessages::Send(std::string objectName, std::string method, std::string text) {
  std::lock_guard lock(lock_);
  queued_.push_back({std::move(objectName), std::move(method), std::move(text)});
}

void NativeMessages::Deliver(Scene& scene) {
  {
    std::lock_guard lock(lock_);
    if (queued_.empty()) return;
    delivering_.swap(queued_);
  }
  for (const auto& m : delivering_) {
    if (!scene.DeliverNativeMessage(m.objectName, m.method, m.text)) {
      log_.Warning("SendMessage " + m.method + " to " + m.objectName + " has no receiver!");
    }
  }
  delivering_.clear();
}

}  // namespace engine
