#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/Input.h"
#include "engine/ObjectRef.h"
#include "engine/SceneObject.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {

// The one channel of named events to the game's scripts, for code below the script host:
// the host connects it once the scripts can take events; until then, and when nothing hosts
// scripts, events go nowhere. Main thread only.
class EventChannel {
 public:
  // An empty argument (std::monostate) reaches the scripts as nil; so does an object that
  // has been destroyed.
  using Arg = std::variant<std::monostate, bool, int64_t, double, std::string, Vector2, Vector3, Touch,
                           ObjectRef<SceneObject>>;
  using Sink = std::function<void(const std::string& name, const std::vector<Arg>& args)>;

  void Connect(Sink sink) { sink_ = std::move(sink); }
  void Disconnect() { sink_ = {}; }
  bool connected() const { return static_cast<bool>(sink_); }

  void Send(const std::string& name, const std::vector<Arg>& args = {}) const {
    if (sink_) sink_(name, args);
  }

 private:
  Sink sink_;
};

}  // namespace engine
