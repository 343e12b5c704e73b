#pragma once
#include <exception>
#include <string>

#include "script/Binder.h"

namespace script {

// The parts of the `engine` table, bound by RegisterEngine in this order (a class is bound
// before the classes that name it).
void RegisterEngineMath(const Binder& engine);
void RegisterEngineScene(const Binder& engine);
void RegisterEngineRendering(const Binder& engine);

// Runs the C++ work of a hand-written binding: a C++ exception becomes a Lua error in the
// calling script.
template <class F>
int Guard(lua_State* L, F&& work) {
  std::string error;
  try {
    return work();
  } catch (const std::exception& e) {
    error = e.what();
  }
  return luaL_error(L, "%s", error.c_str());
}

// True when the value at `index` is a bound value or object of exactly class T.
template <class T>
bool IsExactly(lua_State* L, int index) {
  if (lua_type(L, index) != LUA_TUSERDATA || !lua_getmetatable(L, index)) return false;
  lua_rawgetp(L, LUA_REGISTRYINDEX, &InfoOf<T>());
  const bool same = lua_rawequal(L, -1, -2) != 0;
  lua_pop(L, 2);
  return same;
}

}  // namespace script
