#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// The one channel of named events to the game's scripts, for code below the script host:
// the host connects it once the scripts can take events; until then, and when nothing hosts
// scripts, events go nowhere. Main thread only.
class EventChannel {
 public:
  using Arg = std::variant<bool, int64_t, double, std::string>;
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
