/*
 * Moves a Lua function between states as bytecode: From checks that it needs nothing but globals
 * and dumps it, and Run loads the dump into a fresh State, calls it there and copies out a plain
 * result. Each Run builds its own State, so no Lua value carries over to the next call. The stop
 * flag reaches the running script through that state's registry, where a count hook looks it up
 * and turns it into a Lua error.
 */
#include "script/DetachedFunction.h"

#include <cstring>
#include <stdexcept>

namespace script {

namespace {
int Append(lua_State* /*L*/, const void* data, size_t size, void* out) {
  static_cast<std::string*>(out)->append(static_cast<const char*>(data), size);
  return 0;
}

constexpr const char* kStopKey = "outpost.detached.stop";
constexpr int kStepsBetweenLooks = 1000;  // VM instructions

void LookForStop(lua_State* L, lua_Debug* /*ar*/) {
  lua_getfield(L, LUA_REGISTRYINDEX, kStopKey);
  const auto* stop = static_cast<const std::atomic<bool>*>(lua_touserdata(L, -1));
  lua_pop(L, 1);
  if (stop != nullptr && stop->load(std::memory_order_acquire)) luaL_error(L, "the work is stopped: the program is ending");
}
}  // namespace

DetachedFunction DetachedFunction::From(lua_State* L, int index) {
  index = lua_absindex(L, index);
  if (lua_type(L, index) != LUA_TFUNCTION || lua_iscfunction(L, index)) {
    throw std::invalid_argument("expected a Lua function, got " + std::string(luaL_typename(L, index)));
  }
  DetachedFunction f;
  lua_Debug where;
  // The ">" query pops the function it describes, so it is given a copy.
  lua_pushvalue(L, index);
  lua_getinfo(L, ">S", &where);
  f.name_ = std::string(where.short_src) + ":" + std::to_string(where.linedefined);
  for (int i = 1;; ++i) {
    const char* upvalue = lua_getupvalue(L, index, i);
    if (upvalue == nullptr) break;
    lua_pop(L, 1);
    // The environment is the function's first upvalue when it has one at all.
    if (i == 1 && std::strcmp(upvalue, "_ENV") == 0) continue;
    throw std::invalid_argument("the function of " + f.name_ + " uses the upvalue '" + upvalue +
                                "'; it runs in a Lua state of its own, so it may use only globals and its arguments");
  }
  lua_pushvalue(L, index);
  // The final 0 keeps the debug information, so errors raised in the other state still carry
  // script line numbers.
  lua_dump(L, &Append, &f.bytecode_, 0);
  lua_pop(L, 1);
  return f;
}

PlainValue DetachedFunction::Run(const State::Installer& prepare, const std::atomic<bool>* stop) const {
  State state;
  if (prepare) prepare(state);
  lua_State* L = state.L();
  if (stop != nullptr) {
    // Only the flag's address is stored, so the flag must stay alive until Run returns.
    lua_pushlightuserdata(L, const_cast<std::atomic<bool>*>(stop));
    lua_setfield(L, LUA_REGISTRYINDEX, kStopKey);
    lua_sethook(L, &LookForStop, LUA_MASKCOUNT, kStepsBetweenLooks);
  }
  // The "=" makes Lua show the rest as it stands, "=main.lua:12" as "main.lua:12".
  const std::string chunk = "=" + name_;
  // Our own compiled code, never a text: load refuses anything else.
  if (luaL_loadbufferx(L, bytecode_.data(), bytecode_.size(), chunk.c_str(), "b") != LUA_OK) {
    std::string message = lua_tostring(L, -1);
    lua_pop(L, 1);
    throw Error(message, {});
  }
  // The loaded function's first upvalue is the new state's globals already.
  state.ProtectedCall(0, 1);
  PlainValue value;
  switch (lua_type(L, -1)) {
    case LUA_TBOOLEAN: value = lua_toboolean(L, -1) != 0; break;
    case LUA_TNUMBER:
      // Lua's two number kinds stay apart: 3 comes back as int64_t, 3.0 as double.
      if (lua_isinteger(L, -1)) {
        value = static_cast<int64_t>(lua_tointeger(L, -1));
      } else {
        value = static_cast<double>(lua_tonumber(L, -1));
      }
      break;
    case LUA_TSTRING: {
      size_t n = 0;
      const char* s = lua_tolstring(L, -1, &n);
      value = std::string(s, n);
      break;
    }
    default: break;
  }
  lua_pop(L, 1);
  return value;
}

}  // namespace script
