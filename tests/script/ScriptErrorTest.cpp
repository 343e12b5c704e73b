// What a script programmer reads when a script fails: the module and line, a traceback of
// script frames, and which callback it was.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "script/Binder.h"
#include "script/Function.h"

using script::Binder;
using script::State;

namespace {

// Callbacks the host keeps and calls later, as the network, the path finder, web requests
// and UI listeners do.
struct Keeper {
  std::function<void(int)> onValue;
  script::Function<void()> onDone;
};
Keeper& Kept() {
  static Keeper k;
  return k;
}
void SetOnValue(std::function<void(int)> f) { Kept().onValue = std::move(f); }
int SetOnDone(lua_State* L) {
  Kept().onDone = script::Function<void()>(L, 1);
  return 0;
}
// Calls a callback at once, from inside a bound function.
void CallNow(std::function<void(int)> f) { f(7); }

class ScriptErrors : public testing::Test {
 protected:
  ScriptErrors() {
    Binder b(state);
    b.Namespace("host")
        .Function<&SetOnValue>("SetOnValue")
        .RawFunction("SetOnDone", &SetOnDone)
        .Function<&CallNow>("CallNow");
    state.SetModuleLoader([this](std::string& name) {
      auto it = modules.find(name);
      if (it == modules.end()) throw std::runtime_error("no module " + name);
      return it->second;
    });
  }
  ~ScriptErrors() override { Kept() = {}; }

  // Runs a chunk and returns the error it raised.
  script::Error Failure(const std::string& code) {
    try {
      state.DoString(code, "=test");
    } catch (const script::Error& e) {
      return e;
    }
    ADD_FAILURE() << "no error from: " << code;
    return script::Error("", "");
  }

  State state;
  std::map<std::string, std::string> modules;
};

TEST_F(ScriptErrors, ACallbackThatFailsNamesTheFunctionItWasGivenTo) {
  modules["game/net"] = "local M = {}\nfunction M.onValue(v)\n  error('bad value ' .. v)\nend\nreturn M\n";
  ASSERT_NO_THROW(state.DoString(R"lua(
    local net = require 'game/net'
    host.SetOnValue(net.onValue)
    host.SetOnDone(function() local t = nil; return t.field end)
  )lua", "=test"));
  try {
    Kept().onValue(3);
    FAIL() << "the callback raised nothing";
  } catch (const script::Error& e) {
    EXPECT_STREQ(e.what(), "in the callback given to host.SetOnValue: game/net:3: bad value 3");
    EXPECT_EQ(e.scriptMessage(), "game/net:3: bad value 3");
    EXPECT_EQ(e.callback(), "host.SetOnValue");
  }
  try {
    Kept().onDone();
    FAIL() << "the callback raised nothing";
  } catch (const script::Error& e) {
    const std::string what = e.what();
    EXPECT_EQ(what.rfind("in the callback given to host.SetOnDone: test:4: attempt to index a nil value", 0), 0u)
        << what;
  }
  // A callback called back while the script waits in the host fails into that script with the
  // script's own message, for its pcall to see.
  ASSERT_NO_THROW(state.DoString(R"lua(
    local ok, err = pcall(host.CallNow, function(v) error("seven is " .. v, 0) end)
    assert(not ok and err == "seven is 7", err)
  )lua", "=test"));
}

TEST_F(ScriptErrors, TracebacksShowScriptFramesOnly) {
  modules["game/a"] = "local b = require 'game/b'\nlocal M = {}\nfunction M.run() local r = b.go(); return r end\nreturn M\n";
  modules["game/b"] = "local M = {}\nfunction M.go()\n  host.CallNow(function(v)\n    error('deep ' .. v)\n  end)\nend\nreturn M\n";
  const script::Error e = Failure("local a = require 'game/a'\nlocal x = a.run()\n");
  EXPECT_STREQ(e.what(), "game/b:4: deep 7");
  const std::string trace = e.trace();
  EXPECT_EQ(trace.find("[C]"), std::string::npos) << trace;
  for (const char* frame : {"\n\tgame/b:4: in function <game/b:3>", "\n\tgame/b:3: in function 'game/b.go'",
                            "\n\tgame/a:3: in function 'game/a.run'", "\n\ttest:2: in main chunk"}) {
    EXPECT_NE(trace.find(frame), std::string::npos) << frame << " not in\n" << trace;
  }

  // A stack overflow's traceback keeps its first and last frames.
  const script::Error deep = Failure("local function f(n) return 1 + f(n + 1) end\nf(1)\n");
  const std::string long_trace = deep.trace();
  EXPECT_NE(long_trace.find("(skipping "), std::string::npos);
  EXPECT_LT(long_trace.size(), 3000u) << long_trace;
}

}  // namespace
