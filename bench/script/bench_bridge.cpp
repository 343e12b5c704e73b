// The bridge against hand-written Lua C functions doing the same work, called from the same
// Lua loop; and the cost of one event sent to the scripts.
#include <string>

#include "engine/Engine.h"
#include "host/LuaManager.h"
#include "script/Binder.h"
#include "script/Function.h"
#include "support/Ratio.h"

namespace {

// Must equal the 1000 written in the Lua loops below. It scales only the items per second; the
// ratios come from the time of a whole iteration.
constexpr int kCallsPerIteration = 1000;

int64_t Add(int64_t a, int64_t b) { return a + b; }

int HandAdd(lua_State* L) {
  lua_pushinteger(L, luaL_checkinteger(L, 1) + luaL_checkinteger(L, 2));
  return 1;
}

struct Counter {
  int64_t value = 0;
  int64_t Add(int64_t n) { return value += n; }
  int64_t Get() const { return value; }
};

// A type of its own, so that it can be registered with a property while Counter stays registered
// without one; the method called is the same.
struct CounterWithProperties : Counter {};

// luaL_checkudata raises a Lua error unless the first argument carries the HandCounter metatable,
// so the cast only sees memory made by NewHandCounter.
int HandCounterAdd(lua_State* L) {
  auto* c = static_cast<Counter*>(luaL_checkudata(L, 1, "HandCounter"));
  lua_pushinteger(L, c->value += luaL_checkinteger(L, 2));
  return 1;
}

struct Fixture {
  // Declared before `loop`, so it is destroyed after it: the function handle refers to a value
  // inside this state.
  script::State state;
  script::Function<void()> loop;

  explicit Fixture(const char* body) {
    script::Binder b(state);
    b.Function<&Add>("Add");
    lua_register(state.L(), "HandAdd", &HandAdd);
    b.Class<Counter>("Counter").Constructor<>().Method<&Counter::Add>("Add");
    b.Class<CounterWithProperties>("CounterWithProperties")
        .Constructor<>()
        .Method<&CounterWithProperties::Add>("Add")
        .Property<&CounterWithProperties::Get>("value");
    // The hand-written userdata: a metatable whose __index is its method table.
    lua_State* L = state.L();
    // The metatable stays below the method table on the stack. Each lua_setfield pops the value it
    // stores, so the second one hangs the method table into the metatable, and the final pop
    // leaves the stack as it was. The registry keeps the metatable under its name.
    luaL_newmetatable(L, "HandCounter");
    lua_newtable(L);
    lua_pushcfunction(L, &HandCounterAdd);
    lua_setfield(L, -2, "Add");
    lua_setfield(L, -2, "__index");
    lua_pop(L, 1);
    lua_register(L, "NewHandCounter", [](lua_State* S) {
      // The counter is constructed inside the userdata's own memory. It needs no __gc, since
      // Counter has nothing to destroy.
      new (lua_newuserdatauv(S, sizeof(Counter), 0)) Counter();
      luaL_setmetatable(S, "HandCounter");
      return 1;
    });
    // The body is compiled once, here; the timed loop only calls the finished function.
    state.DoString(std::string("function run() ") + body + " end", "bench");
    loop = state.Globals().Get<script::Function<void()>>("run");
  }
};

// One iteration is one call into Lua that makes 1000 calls back. Entering `run`, and creating the
// object in the method benchmarks, is part of the time but spread over those 1000 calls.
void Run(benchmark::State& s, const char* body) {
  Fixture f(body);
  for (auto _ : s) f.loop();
  s.SetItemsProcessed(s.iterations() * kCallsPerIteration);
}


// The local `f` keeps the lookup of the global out of the loop. The method benchmarks do look up
// `Add` on each call, in the hand-written and the bound version alike.
void BM_HandWrittenFunction(benchmark::State& s) { Run(s, "local f = HandAdd for i = 1, 1000 do f(i, 1) end"); }
void BM_BoundFunction(benchmark::State& s) { Run(s, "local f = Add for i = 1, 1000 do f(i, 1) end"); }
void BM_HandWrittenMethod(benchmark::State& s) { Run(s, "local o = NewHandCounter() for i = 1, 1000 do o:Add(1) end"); }
void BM_BoundMethod(benchmark::State& s) { Run(s, "local o = Counter() for i = 1, 1000 do o:Add(1) end"); }
void BM_BoundMethodOnClassWithProperties(benchmark::State& s) {
  Run(s, "local o = CounterWithProperties() for i = 1, 1000 do o:Add(1) end");
}

// One event with three arguments through the event channel into an onevent that counts.
void BM_SendEventToLua(benchmark::State& s) {
  engine::EngineOptions options;
  options.echoLog = false;
  engine::Engine e(options);
  LuaManager::Instance().Restart();
  script::State& state = *LuaManager::Instance().luaEnv();
  // onevent must exist before RunMainEntry below, which opens the channel from it.
  state.DoString("n = 0 function onevent(name, a, b, c) n = n + 1 end", "bench");
  script::Table env = state.NewTable();
  // The channel opens as the main entry opens it: from the environment's onevent.
  state.SetModuleLoader([](std::string&) { return std::string("return true"); });
  // The loader above answers any module name with a chunk that returns true, so the entry runs
  // without script files.
  LuaManager::Instance().RunMainEntry(env);
  const std::string text = "some text";
  for (auto _ : s) LuaManager::SendEventToLua("EVENT_UPDATE_PROGRESS", 3u, 12, text);
  s.SetItemsProcessed(s.iterations());
}

BENCHMARK(BM_HandWrittenFunction);
BENCHMARK(BM_BoundFunction);
BENCHMARK(BM_HandWrittenMethod);
BENCHMARK(BM_BoundMethod);
BENCHMARK(BM_BoundMethodOnClassWithProperties);
BENCHMARK(BM_SendEventToLua);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::RunWithRatios(
      argc, argv,
      {{"BM_BoundFunction", "BM_HandWrittenFunction", "bound free function, time per call (goal <= 1.3)"},
       {"BM_BoundMethod", "BM_HandWrittenMethod", "bound method on a userdata, time per call (goal <= 1.5)"},
       {"BM_BoundMethodOnClassWithProperties", "BM_HandWrittenMethod",
        "method of a class that also has properties (goal <= 1.5)"}});
}
