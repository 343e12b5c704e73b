/*
 * SetMetatable and Length push the table through its shared Ref, work on it and pop it again, so
 * the stack keeps its height; both throw std::logic_error on an empty Table, where Push gives nil
 * instead.
 */
#include "script/Table.h"

#include <stdexcept>

namespace script {

Table::Table(lua_State* L, int index) : ref_(std::make_shared<Ref>(L, index)) {}

void Table::Push(lua_State* L) const {
  if (ref_) {
    ref_->Push(L);
  } else {
    lua_pushnil(L);
  }
}

lua_State* Table::Checked() const {
  if (!valid()) throw std::logic_error("use of an empty Lua table reference");
  return ref_->L();
}

void Table::SetMetatable(const Table& meta) const {
  lua_State* L = Checked();
  StackCheck check(L);
  Push(L);
  if (meta.valid()) {
    meta.Push(L);
  } else {
    lua_pushnil(L);
  }
  lua_setmetatable(L, -2);
  lua_pop(L, 1);
}

lua_Integer Table::Length() const {
  lua_State* L = Checked();
  Push(L);
  // lua_rawlen passes over a __len metamethod, so no script code runs here.
  lua_Integer n = static_cast<lua_Integer>(lua_rawlen(L, -1));
  lua_pop(L, 1);
  return n;
}

}  // namespace script
