#pragma once
#include <functional>
#include <string>

namespace engine {

// State that the scripts reach through statics (the network interface's Lua callbacks, the
// data reader's loaded bytes, the loaded-archive table) outlives one Lua state and one engine.
// Each owner registers here how to clear its part; Run clears them all. The Lua host runs it
// when it restarts or releases its state and the engine when it shuts down, so a new Lua
// state never sees callbacks or data that the old one left behind. Main thread only.
class ScriptReset {
 public:
  // Adds a reset under `name`; registering a name again replaces its reset, so an owner may
  // register each time it is made.
  static void Register(const std::string& name, std::function<void()> reset);
  // Runs every reset, in the order of their first registration. One that throws is skipped
  // (its message goes to stderr); the others still run.
  static void Run();
};

}  // namespace engine
