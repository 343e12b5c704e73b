/*
 * Keeps one table per Lua state, made on first use, that leads from a class table or a short name
 * to its ComponentType. Both keys hold the record's bare address, so it must outlive the state.
 */
#include "script/ComponentTypes.h"

namespace script {

namespace {
const char kTypes = 0;  // registry key of the table: class table or name -> ComponentType

void PushTypes(lua_State* L) {
  if (lua_rawgetp(L, LUA_REGISTRYINDEX, &kTypes) != LUA_TTABLE) {
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushvalue(L, -1);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &kTypes);
  }
}
}  // namespace

void RegisterComponentType(lua_State* L, const Table& classTable, const ComponentType& type) {
  PushTypes(L);
  classTable.Push(L);
  lua_pushlightuserdata(L, const_cast<ComponentType*>(&type));
  lua_rawset(L, -3);
  lua_pushlstring(L, type.name.data(), type.name.size());
  lua_pushlightuserdata(L, const_cast<ComponentType*>(&type));
  lua_rawset(L, -3);
  lua_pop(L, 1);
}

const ComponentType* FindComponentType(lua_State* L, int index) {
  if (!lua_istable(L, index) && lua_type(L, index) != LUA_TSTRING) return nullptr;
  // Made absolute before PushTypes grows the stack: a -1 would then mean the types table, not the
  // caller's value.
  index = lua_absindex(L, index);
  PushTypes(L);
  lua_pushvalue(L, index);
  lua_rawget(L, -2);
  const auto* type = static_cast<const ComponentType*>(lua_touserdata(L, -1));
  lua_pop(L, 2);
  return type;
}

}  // namespace script
