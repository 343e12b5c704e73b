#include "engine/NativeMessages.h"

#include "engine/Scene.h"

namespace engine {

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
