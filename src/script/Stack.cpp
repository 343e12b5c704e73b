#include "script/Stack.h"

#include <cstring>
#include <string>

#include "engine/ObjectDB.h"
#include "script/State.h"

namespace script::detail {

namespace {
const char kObjectCache = 0;  // registry key of the table of one userdata per object

// "Class.Method" names an upvalue of every bound function; "Class:Method" marks a method,
// whose first argument is the object itself.
std::string CalleeName(lua_State* L, bool& method) {
  method = false;
  if (lua_type(L, lua_upvalueindex(1)) != LUA_TSTRING) return "?";
  std::string name = lua_tostring(L, lua_upvalueindex(1));
  method = name.find(':') != std::string::npos;
  return name;
}

std::string TypeNameAt(lua_State* L, int index) {
  if (Header* h = ToHeader(L, index)) return h->type ? h->type->name : "userdata";
  return luaL_typename(L, index);
}

void PushCacheTable(lua_State* L) {
  if (lua_rawgetp(L, LUA_REGISTRYINDEX, &kObjectCache) != LUA_TTABLE) {
    lua_pop(L, 1);
    lua_newtable(L);
    lua_createtable(L, 0, 1);
    lua_pushliteral(L, "v");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    lua_pushvalue(L, -1);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &kObjectCache);
  }
}

void PushKey(lua_State* L, const void* pointerKey, lua_Integer idKey) {
  if (idKey != 0) {
    lua_pushinteger(L, idKey);
  } else {
    lua_pushlightuserdata(L, const_cast<void*>(pointerKey));
  }
}

lua_Integer IdKey(engine::ObjectId id) {
  if (id.IsNone()) return 0;
  return static_cast<lua_Integer>((uint64_t{id.generation} << 32) | id.slot);
}

void* Resolve(lua_State* L, int index, Header* h) {
  void* payload = reinterpret_cast<char*>(h) + h->offset;
  switch (h->storage) {
    case Storage::Value: return payload;
    case Storage::Pointer: return *static_cast<void**>(payload);
    case Storage::Shared: return static_cast<std::shared_ptr<void>*>(payload)->get();
    case Storage::Object: {
      engine::Object* object = engine::ObjectDB::Get(*static_cast<engine::ObjectId*>(payload));
      if (object == nullptr) DestroyedError(L, index);
      return h->type->fromObject(object);
    }
  }
  return nullptr;
}
}  // namespace

void ArgError(lua_State* L, int index, const char* expected) {
  bool method = false;
  const std::string name = CalleeName(L, method);
  const std::string got = lua_isnone(L, index) ? "no value" : TypeNameAt(L, index);
  if (method && index == 1) {
    luaL_error(L, "bad self to '%s' (%s expected, got %s)", name.c_str(), expected, got.c_str());
  }
  const int position = method ? index - 1 : index;
  luaL_error(L, "bad argument #%d to '%s' (%s expected, got %s)", position, name.c_str(), expected, got.c_str());
  std::abort();  // luaL_error does not return
}

void DestroyedError(lua_State* L, int index) {
  bool method = false;
  const std::string name = CalleeName(L, method);
  (void)index;
  luaL_error(L, "object has been destroyed (in '%s')", name.c_str());
  std::abort();
}

Header* ToHeader(lua_State* L, int index) {
  if (lua_type(L, index) != LUA_TUSERDATA) return nullptr;
  if (lua_rawlen(L, index) < sizeof(Header)) return nullptr;
  auto* h = static_cast<Header*>(lua_touserdata(L, index));
  return h->magic == Header::kMagic ? h : nullptr;
}

void* ToClass(lua_State* L, int index, const ClassInfo* target) {
  Header* h = ToHeader(L, index);
  if (h == nullptr) ArgError(L, index, target->name.c_str());
  void* object = Resolve(L, index, h);
  void* cast = CastTo(h->type, object, target);
  if (cast == nullptr) ArgError(L, index, target->name.c_str());
  return cast;
}

void* ToClassOrNull(lua_State* L, int index, const ClassInfo* target) {
  if (lua_isnoneornil(L, index)) return nullptr;
  return ToClass(L, index, target);
}

void SetClassMetatable(lua_State* L, const ClassInfo* info) {
  if (lua_rawgetp(L, LUA_REGISTRYINDEX, info) != LUA_TTABLE) {
    lua_pop(L, 2);
    luaL_error(L, "C++ class %s is not bound in this Lua state", info->name.empty() ? "?" : info->name.c_str());
  }
  lua_setmetatable(L, -2);
}

bool PushCached(lua_State* L, const void* pointerKey, lua_Integer idKey) {
  PushCacheTable(L);
  PushKey(L, pointerKey, idKey);
  if (lua_rawget(L, -2) == LUA_TUSERDATA) {
    lua_remove(L, -2);
    return true;
  }
  lua_pop(L, 2);
  return false;
}

void Cache(lua_State* L, const void* pointerKey, lua_Integer idKey) {
  PushCacheTable(L);
  PushKey(L, pointerKey, idKey);
  lua_pushvalue(L, -3);
  lua_rawset(L, -3);
  lua_pop(L, 1);
}

void PushReference(lua_State* L, const ClassInfo* info, void* object, engine::ObjectId id) {
  const lua_Integer key = IdKey(id);
  if (PushCached(L, object, key)) {
    // The same address may have been pushed as a base class first; keep the richer view.
    Header* h = ToHeader(L, -1);
    if (h != nullptr && (h->type == info || DerivesFrom(h->type, info))) return;
    lua_pop(L, 1);
  }
  if (key != 0) {
    void* memory = lua_newuserdatauv(L, sizeof(Header) + sizeof(engine::ObjectId), 0);
    Header* h = new (memory) Header{};
    h->storage = Storage::Object;
    h->offset = sizeof(Header);
    h->type = info;
    new (reinterpret_cast<char*>(h) + sizeof(Header)) engine::ObjectId(id);
  } else {
    void* memory = lua_newuserdatauv(L, sizeof(Header) + sizeof(void*), 0);
    Header* h = new (memory) Header{};
    h->storage = Storage::Pointer;
    h->offset = sizeof(Header);
    h->type = info;
    new (reinterpret_cast<char*>(h) + sizeof(Header)) void*(object);
  }
  SetClassMetatable(L, info);
  Cache(L, object, key);
}

std::shared_ptr<void> SharedOf(lua_State* L, int index, const ClassInfo* target) {
  Header* h = ToHeader(L, index);
  if (h != nullptr && h->storage == Storage::Object && h->type->shareObject != nullptr) {
    // An engine object the script holds by id: its owner shares it.
    engine::Object* object = engine::ObjectDB::Get(*reinterpret_cast<engine::ObjectId*>(reinterpret_cast<char*>(h) + h->offset));
    if (object == nullptr) DestroyedError(L, index);
    std::shared_ptr<void> owner = h->type->shareObject(object);
    void* cast = owner ? CastTo(h->type, owner.get(), target) : nullptr;
    if (cast == nullptr) ArgError(L, index, target->name.c_str());
    return std::shared_ptr<void>(owner, cast);
  }
  if (h == nullptr || h->storage != Storage::Shared) ArgError(L, index, target->name.c_str());
  auto& shared = *reinterpret_cast<std::shared_ptr<void>*>(reinterpret_cast<char*>(h) + h->offset);
  void* cast = CastTo(h->type, shared.get(), target);
  if (cast == nullptr) ArgError(L, index, target->name.c_str());
  return std::shared_ptr<void>(shared, cast);
}

void PushShared(lua_State* L, const ClassInfo* info, std::shared_ptr<void> object, engine::ObjectId id) {
  const lua_Integer key = IdKey(id);
  // One userdata per object: one the script already holds by id stays the one it holds.
  if (PushCached(L, object.get(), key)) return;
  void* memory = lua_newuserdatauv(L, sizeof(Header) + sizeof(std::shared_ptr<void>), 0);
  Header* h = new (memory) Header{};
  h->storage = Storage::Shared;
  h->offset = sizeof(Header);
  h->type = info;
  const void* pointerKey = object.get();
  new (reinterpret_cast<char*>(h) + sizeof(Header)) std::shared_ptr<void>(std::move(object));
  SetClassMetatable(L, info);
  Cache(L, pointerKey, key);
}

const ClassInfo* DynamicInfo(lua_State* L, std::type_index type) { return State::From(L).FindDynamic(type); }

}  // namespace script::detail
