/*
 * Builds and drives the Lua tables behind bound C++ classes, and fills namespace tables with
 * functions, constants and enumerations. Each class has an instance metatable, stored in the
 * registry under the address of its ClassInfo; it holds the methods, getters and setters, and
 * links to the class table scripts see, whose own metatable keeps static properties and
 * constructors. The registration helpers start from that registry entry, so CreateClassTables must
 * run first, for a base before its derived classes. At run time the closures made there find their
 * tables as upvalues, whose order must match the pushes. The Binder methods also enter what they
 * bind in the state's API record.
 */
#include "script/Binder.h"

#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include <fmt/format.h>

namespace script {

namespace detail {

namespace {

// Leaves the metatable on the stack. For an unbound class it raises a Lua error and does not
// return, so callers use the result unchecked.
void PushMetatable(lua_State* L, const ClassInfo* info) {
  if (lua_rawgetp(L, LUA_REGISTRYINDEX, info) != LUA_TTABLE) {
    lua_pop(L, 1);
    luaL_error(L, "C++ class %s is not bound in this Lua state", info->name.c_str());
  }
}

// obj.key for a class with properties: a method, else a property's getter, else nil.
int IndexWithProperties(lua_State* L) {
  lua_pushvalue(L, 2);
  // This lookup is not raw, so it follows the chain set up by Inherit. Methods come first: even an
  // inherited method hides a property of the same name.
  if (lua_gettable(L, lua_upvalueindex(1)) != LUA_TNIL) return 1;
  lua_pop(L, 1);
  lua_pushvalue(L, 2);
  if (lua_gettable(L, lua_upvalueindex(2)) == LUA_TFUNCTION) {
    lua_pushvalue(L, 1);
    lua_call(L, 1, 1);
    return 1;
  }
  lua_pushnil(L);
  return 1;
}

// obj.key = value: a property's setter, or an error naming what cannot be set.
int NewIndex(lua_State* L) {
  lua_pushvalue(L, 2);
  if (lua_gettable(L, lua_upvalueindex(1)) == LUA_TFUNCTION) {
    lua_pushvalue(L, 1);
    lua_pushvalue(L, 3);
    lua_call(L, 2, 0);
    return 0;
  }
  lua_pop(L, 1);
  // lua_tostring would turn a number key into a string in place, so only real strings are
  // converted; obj[1] = v is reported with the key 'number'.
  const char* key = lua_type(L, 2) == LUA_TSTRING ? lua_tostring(L, 2) : luaL_typename(L, 2);
  lua_pushvalue(L, 2);
  // A getter without a setter means the property exists but is read-only; without either, the
  // member is reported as missing.
  const bool readable = lua_gettable(L, lua_upvalueindex(2)) != LUA_TNIL;
  lua_pop(L, 1);
  if (readable) return luaL_error(L, "'%s' of %s is read-only", key, lua_tostring(L, lua_upvalueindex(3)));
  return luaL_error(L, "%s has no member '%s' to set", lua_tostring(L, lua_upvalueindex(3)), key);
}

// Class.key: a static member of the table itself (found before this runs), a static
// property, an instance method (Class.Method(obj, ...)), or a member of the base class.
int StaticIndex(lua_State* L) {
  lua_pushvalue(L, 2);
  if (lua_rawget(L, lua_upvalueindex(1)) == LUA_TFUNCTION) {
    lua_call(L, 0, 1);
    return 1;
  }
  lua_pop(L, 1);
  lua_pushvalue(L, 2);
  // Upvalue 3 is the methods table, which itself falls back to the base's methods, so an inherited
  // instance method wins over a base static of the same name.
  if (lua_gettable(L, lua_upvalueindex(3)) != LUA_TNIL) return 1;
  lua_pop(L, 1);
  if (lua_istable(L, lua_upvalueindex(2))) {
    lua_pushvalue(L, 2);
    lua_gettable(L, lua_upvalueindex(2));
    return 1;
  }
  lua_pushnil(L);
  return 1;
}

// Lua calls this only for keys the class table does not hold itself. The lookups are raw, so only
// static properties bound on this very class count, not those of a base.
int StaticNewIndex(lua_State* L) {
  lua_pushvalue(L, 2);
  if (lua_rawget(L, lua_upvalueindex(1)) == LUA_TFUNCTION) {
    lua_pushvalue(L, 3);
    lua_call(L, 1, 0);
    return 0;
  }
  lua_pop(L, 1);
  const char* key = lua_type(L, 2) == LUA_TSTRING ? lua_tostring(L, 2) : luaL_typename(L, 2);
  lua_pushvalue(L, 2);
  const bool readable = lua_rawget(L, lua_upvalueindex(3)) != LUA_TNIL;
  lua_pop(L, 1);
  if (readable) return luaL_error(L, "'%s' of %s is read-only", key, lua_tostring(L, lua_upvalueindex(4)));
  return luaL_error(L, "%s has no static member '%s' to set", lua_tostring(L, lua_upvalueindex(4)), key);
}

// Class.New(...) and Class(...): the constructor for that many arguments.
int ConstructorDispatch(lua_State* L) {
  const int n = lua_gettop(L);
  // Constructors are keyed by argument count alone: Class.New(a, b) runs entry 2, and a trailing
  // nil passed explicitly counts as an argument.
  if (lua_rawgeti(L, lua_upvalueindex(1), n) != LUA_TFUNCTION) {
    return luaL_error(L, "no constructor of %s takes %d argument%s", lua_tostring(L, lua_upvalueindex(2)), n,
                      n == 1 ? "" : "s");
  }
  lua_insert(L, 1);
  lua_call(L, n, 1);
  return 1;
}

// Lua passes the called table as the first argument, so Class(a, b) arrives with three values and
// must lose one before they are counted. The direct C call keeps this closure's upvalues, which is
// why both closures carry the constructor table first and a name second.
int CallConstructor(lua_State* L) {
  lua_remove(L, 1);  // the class table
  return ConstructorDispatch(L);
}

// Leaves the new table on the stack for the caller. The owner index is made absolute first,
// because each push shifts what a negative index refers to.
void NewTableIn(lua_State* L, int owner, const char* field) {
  owner = lua_absindex(L, owner);
  lua_newtable(L);
  lua_pushvalue(L, -1);
  lua_setfield(L, owner, field);
}

// Makes the table at `index` fall back to the base metatable's table of the same field.
void Inherit(lua_State* L, int index, int baseMeta, const char* field) {
  index = lua_absindex(L, index);
  lua_createtable(L, 0, 1);
  lua_getfield(L, baseMeta, field);
  lua_setfield(L, -2, "__index");
  lua_setmetatable(L, index);
}

}  // namespace

// The function carries its display name as upvalue 1.
void PushNamedFunction(lua_State* L, lua_CFunction f, const std::string& name) {
  lua_pushlstring(L, name.data(), name.size());
  lua_pushcclosure(L, f, 1);
}

// Works with absolute stack indices taken as each table is pushed, and restores the stack at the
// end. The base must already be bound in this state, or PushMetatable raises an error.
void CreateClassTables(lua_State* L, ClassInfo* info, const ClassInfo* base, const Table& parent,
                       const std::string& shortName) {
  StackCheck check(L);
  int baseMeta = 0;
  if (base != nullptr) {
    PushMetatable(L, base);
    baseMeta = lua_gettop(L);
  }
  lua_newtable(L);  // the instance metatable
  const int meta = lua_gettop(L);
  lua_pushstring(L, info->name.c_str());
  lua_setfield(L, meta, "__name");
  lua_pushcfunction(L, &GcUserdata);
  lua_setfield(L, meta, "__gc");
  NewTableIn(L, meta, "__methods");
  const int methods = lua_gettop(L);
  NewTableIn(L, meta, "__getters");
  const int getters = lua_gettop(L);
  NewTableIn(L, meta, "__setters");
  const int setters = lua_gettop(L);
  // Read once, at this moment: properties given to the base later do not switch a derived class
  // that has none of its own to the property lookup. Bind a base's properties before its derived
  // classes.
  bool baseHasProperties = false;
  if (baseMeta != 0) {
    Inherit(L, methods, baseMeta, "__methods");
    Inherit(L, getters, baseMeta, "__getters");
    Inherit(L, setters, baseMeta, "__setters");
    lua_getfield(L, baseMeta, "__hasprops");
    baseHasProperties = lua_toboolean(L, -1);
    lua_pop(L, 1);
  }
  // Without properties, methods are found by Lua itself through a plain __index table.
  lua_pushvalue(L, methods);
  lua_setfield(L, meta, "__index");
  lua_pushvalue(L, setters);
  lua_pushvalue(L, getters);
  lua_pushstring(L, info->name.c_str());
  lua_pushcclosure(L, &NewIndex, 3);
  lua_setfield(L, meta, "__newindex");

  // The class table and its metatable (static properties, base statics, constructors).
  lua_newtable(L);
  const int cls = lua_gettop(L);
  lua_newtable(L);
  const int clsMeta = lua_gettop(L);
  NewTableIn(L, clsMeta, "__sget");
  const int sget = lua_gettop(L);
  NewTableIn(L, clsMeta, "__sset");
  const int sset = lua_gettop(L);
  NewTableIn(L, clsMeta, "__ctors");
  const int ctors = lua_gettop(L);
  lua_pushvalue(L, sget);
  if (baseMeta != 0) {
    lua_getfield(L, baseMeta, "__class");
  } else {
    // The nil keeps the upvalue count at three; StaticIndex tests for a table before it falls back
    // to the base.
    lua_pushnil(L);
  }
  lua_pushvalue(L, methods);
  lua_pushcclosure(L, &StaticIndex, 3);
  lua_setfield(L, clsMeta, "__index");
  lua_pushvalue(L, sset);
  lua_pushvalue(L, sget);
  lua_pushvalue(L, sget);
  lua_pushstring(L, info->name.c_str());
  lua_pushcclosure(L, &StaticNewIndex, 4);
  lua_setfield(L, clsMeta, "__newindex");
  lua_pushvalue(L, ctors);
  lua_pushstring(L, info->name.c_str());
  lua_pushcclosure(L, &CallConstructor, 2);
  lua_setfield(L, clsMeta, "__call");
  lua_pushvalue(L, ctors);
  lua_pushstring(L, (info->name + ".New").c_str());
  lua_pushcclosure(L, &ConstructorDispatch, 2);
  lua_setfield(L, cls, "New");
  // The metatable goes on after New is stored, since lua_setfield honours __newindex and
  // StaticNewIndex would refuse the key.
  lua_pushvalue(L, clsMeta);
  lua_setmetatable(L, cls);
  lua_pushvalue(L, cls);
  lua_setfield(L, meta, "__class");

  lua_pushvalue(L, meta);
  lua_rawsetp(L, LUA_REGISTRYINDEX, info);
  parent.Push(L);
  lua_pushvalue(L, cls);
  lua_setfield(L, -2, shortName.c_str());
  lua_settop(L, meta - 1);
  if (baseMeta != 0) lua_pop(L, 1);
  // Has to follow the registry store above, because UsePropertyIndex looks the metatable up there.
  if (baseHasProperties) UsePropertyIndex(L, info);
}

// Swaps the plain __index table for the closure that also tries getters. The __hasprops flag makes
// repeated calls harmless, as Property calls this for each property, and tells derived classes to
// do the same.
void UsePropertyIndex(lua_State* L, const ClassInfo* info) {
  StackCheck check(L);
  PushMetatable(L, info);
  lua_getfield(L, -1, "__hasprops");
  const bool already = lua_toboolean(L, -1);
  lua_pop(L, 1);
  if (!already) {
    lua_pushboolean(L, 1);
    lua_setfield(L, -2, "__hasprops");
    lua_getfield(L, -1, "__methods");
    lua_getfield(L, -2, "__getters");
    lua_pushcclosure(L, &IndexWithProperties, 2);
    lua_setfield(L, -2, "__index");
  }
  lua_pop(L, 1);
}

// `table` is the metatable field to fill, such as "__methods". The fallback set by Inherit only
// affects reads, so a member stored here overrides the base's for this class and leaves the base
// untouched.
void SetMember(lua_State* L, const ClassInfo* info, const char* table, const std::string& name, lua_CFunction f,
               const std::string& displayName) {
  StackCheck check(L);
  PushMetatable(L, info);
  lua_getfield(L, -1, table);
  PushNamedFunction(L, f, displayName);
  lua_setfield(L, -2, name.c_str());
  lua_pop(L, 2);
}

void SetStatic(lua_State* L, const ClassInfo* info, const std::string& name, lua_CFunction f,
               const std::string& displayName) {
  StackCheck check(L);
  PushMetatable(L, info);
  lua_getfield(L, -1, "__class");
  lua_pushlstring(L, name.data(), name.size());
  PushNamedFunction(L, f, displayName);
  lua_rawset(L, -3);  // the class table's __newindex guards against scripts, not us
  lua_pop(L, 2);
}

// A null setter leaves the name in __sget only, which is how StaticNewIndex recognises a read-only
// property.
void SetStaticProperty(lua_State* L, const ClassInfo* info, const std::string& name, lua_CFunction getter,
                       lua_CFunction setter) {
  StackCheck check(L);
  PushMetatable(L, info);
  lua_getfield(L, -1, "__class");
  lua_getmetatable(L, -1);
  const std::string display = info->name + "." + name;
  lua_getfield(L, -1, "__sget");
  PushNamedFunction(L, getter, display);
  lua_setfield(L, -2, name.c_str());
  lua_pop(L, 1);
  if (setter != nullptr) {
    lua_getfield(L, -1, "__sset");
    PushNamedFunction(L, setter, display);
    lua_setfield(L, -2, name.c_str());
    lua_pop(L, 1);
  }
  lua_pop(L, 3);
}

// A second constructor with the same arity replaces the first.
void SetConstructor(lua_State* L, const ClassInfo* info, int arity, lua_CFunction f) {
  StackCheck check(L);
  PushMetatable(L, info);
  lua_getfield(L, -1, "__class");
  lua_getmetatable(L, -1);
  lua_getfield(L, -1, "__ctors");
  PushNamedFunction(L, f, info->name + ".New");
  lua_rawseti(L, -2, arity);
  lua_pop(L, 4);
}

// The reserved fields carry member lookup, cleanup and naming, so overwriting one would break the
// class; the check throws before the stack is touched. Lua reads metamethods raw from an object's
// own metatable, so operators bound on a base do not reach derived classes.
void SetMeta(lua_State* L, const ClassInfo* info, const char* event, lua_CFunction f, const std::string& displayName) {
  for (const char* reserved : {"__index", "__newindex", "__gc", "__name", "__methods", "__getters", "__setters"}) {
    if (std::strcmp(event, reserved) == 0) throw std::logic_error(std::string("the bridge owns ") + event);
  }
  StackCheck check(L);
  PushMetatable(L, info);
  PushNamedFunction(L, f, displayName);
  lua_setfield(L, -2, event);
  lua_pop(L, 1);
}

Table ClassTable(lua_State* L, const ClassInfo* info) {
  PushMetatable(L, info);
  lua_getfield(L, -1, "__class");
  Table t(L, -1);
  lua_pop(L, 2);
  return t;
}

// A path without a directory gives an empty folder name.
std::string FolderOf(const char* file) {
  return std::filesystem::path(file).parent_path().filename().string();
}

ApiRecord::Member MakeMember(ApiRecord::Member::Kind kind, const std::string& name, bool isStatic,
                             std::initializer_list<Signature> signatures) {
  ApiRecord::Member m;
  m.kind = kind;
  m.name = name;
  m.isStatic = isStatic;
  m.signatures.assign(signatures.begin(), signatures.end());
  return m;
}

std::string LiteralNumber(long long value) { return std::to_string(value); }
std::string LiteralNumber(unsigned long long value) { return std::to_string(value); }
std::string LiteralNumber(double value) {
  // The shortest text that reads back as the same number, always with a fraction or an
  // exponent so that Lua reads a float.
  std::string text = fmt::format("{}", value);
  // "3" becomes "3.0", while "0.5" and "1e+20" stay as they are; the letters n and i keep "inf"
  // and "nan" from getting a suffix.
  if (text.find_first_of(".eEni") == std::string::npos) text += ".0";
  return text;
}

// Ends the payload's lifetime, not its memory, which Lua frees itself. A value is destroyed in
// place through its class, a shared object gives up one share and may live on in C++, and for
// other storage kinds nothing is destroyed.
int GcUserdata(lua_State* L) {
  Header* h = ToHeader(L, 1);
  if (h == nullptr) return 0;
  void* payload = reinterpret_cast<char*>(h) + h->offset;
  if (h->storage == Storage::Value && h->type != nullptr && h->type->destroy != nullptr) {
    h->type->destroy(payload);
  } else if (h->storage == Storage::Shared) {
    static_cast<std::shared_ptr<void>*>(payload)->~shared_ptr();
  }
  h->magic = 0;  // a resurrected userdata no longer reads as an object
  return 0;
}

}  // namespace detail

// Reuses a table already stored under the name, so several files can add to one namespace; a value
// of another type is replaced. The returned Binder's prefix grows by a level: "engine." and "ui"
// give "engine.ui.".
Binder Binder::Namespace(const std::string& name) const {
  lua_State* L = L_;
  table_.Push(L);
  lua_pushlstring(L, name.data(), name.size());
  if (lua_rawget(L, -2) != LUA_TTABLE) {
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushlstring(L, name.data(), name.size());
    lua_pushvalue(L, -2);
    lua_rawset(L, -4);
  }
  Table t(L, -1);
  lua_pop(L, 2);
  State::From(L).api().AddNamespace(prefix_ + name, folder_);
  return Binder(L, std::move(t), prefix_ + name + ".", folder_);
}

// Raw sets throughout: the target may be a class table, whose __newindex refuses scripts.
void Binder::SetFunction(const std::string& name, lua_CFunction f) const {
  table_.Push(L_);
  lua_pushlstring(L_, name.data(), name.size());
  detail::PushNamedFunction(L_, f, prefix_ + name);
  lua_rawset(L_, -3);
  lua_pop(L_, 1);
}

void Binder::SetRaw(const std::string& name) const {
  table_.Push(L_);
  lua_pushlstring(L_, name.data(), name.size());
  // The value was on top before the table and the name were pushed, so it now sits third from the
  // top. The final pop removes both it and the table.
  lua_pushvalue(L_, -3);
  lua_rawset(L_, -3);
  lua_pop(L_, 2);
}

const Binder& Binder::RawFunction(const std::string& name, lua_CFunction f, std::initializer_list<Signature> forms) const {
  SetFunction(name, f);
  Record(detail::MakeMember(Kind::Function, name, true, forms));
  return *this;
}

void Binder::Record(ApiRecord::Member member) const {
  // The record names a table as scripts write it: "engine", "NetFrameWork.NetSystem"; the
  // global table is "".
  const std::string table = prefix_.empty() ? std::string() : prefix_.substr(0, prefix_.size() - 1);
  State::From(L_).api().AddToTable(table, folder_, std::move(member));
}

Table Binder::NewEnumTable(const std::string& name) const {
  lua_newtable(L_);
  // The handle has to be taken before SetRaw pops the table; Enum then fills the same table
  // through it.
  Table t(L_, -1);
  SetRaw(name);
  return t;
}

}  // namespace script
