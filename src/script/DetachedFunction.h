#pragma once
#include <atomic>
#include <string>

#include "script/PlainValue.h"
#include "script/State.h"

namespace script {

// A Lua function taken out of its state to run in another one, on any thread: its compiled
// form. A function that uses upvalues cannot go (what they hold stays behind), except its
// environment, which in the new state is that state's globals.
class DetachedFunction {
 public:
  // The function at `index`; throws std::invalid_argument when it is not a Lua function or
  // uses an upvalue.
  static DetachedFunction From(lua_State* L, int index);

  // Runs it without arguments in a fresh state (standard libraries, `print` to the engine's
  // log, then whatever `prepare` installs) and returns its first result when that is nil, a
  // boolean, a number or a string, else nil. A script error throws script::Error with its
  // traceback. With `stop`, the function raises an error at its next steps once *stop is set,
  // so an endless loop cannot hold its thread for ever (a C function it calls still ends first).
  PlainValue Run(const State::Installer& prepare, const std::atomic<bool>* stop = nullptr) const;

  const std::string& name() const { return name_; }

 private:
  std::string bytecode_;
  std::string name_;  // where it was defined, "main.lua:12", for messages
};

}  // namespace script
