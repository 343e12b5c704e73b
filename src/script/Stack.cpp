/*
 * Carries C++ objects to and from the Lua stack as userdata that begin with a Header, followed at
 * its offset by a payload: the value itself, a raw pointer, a shared_ptr or an ObjectId. Pushing
 * by reference, owner or share first looks in a registry cache, so an object the script still
 * holds normally comes back as the same userdata. Reading goes the other way: check the header,
 * resolve the payload to a live object, then cast it to the wanted class. Failures are raised as
 * Lua errors that name the called function and the script line.
 */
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

// Leaves the cache table on top of the stack, making it on first use. Its values are weak, so the
// cache alone does not keep a userdata alive, and an entry goes when its userdata is collected.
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

// Ids become integer keys and addresses light userdata, so the two kinds cannot collide in the one
// table.
void PushKey(lua_State* L, const void* pointerKey, lua_Integer idKey) {
  if (idKey != 0) {
    lua_pushinteger(L, idKey);
  } else {
    lua_pushlightuserdata(L, const_cast<void*>(pointerKey));
  }
}

lua_Integer IdKey(engine::ObjectId id) {
  if (id.IsNone()) return 0;
  // The generation fills the high 32 bits and the slot the low ones: generation 2, slot 5 gives
  // 8589934597. A slot used again under a new generation thus gets a new key. 0 is kept for "no
  // id".
  return static_cast<lua_Integer>((uint64_t{id.generation} << 32) | id.slot);
}

void* PointerOf(Header* h) { return *reinterpret_cast<void**>(reinterpret_cast<char*>(h) + h->offset); }

// Whether the object behind a userdata of ours can still be used; raises nothing.
bool Usable(lua_State* L, int index, Header* h) {
  void* payload = reinterpret_cast<char*>(h) + h->offset;
  switch (h->storage) {
    case Storage::Value:
    case Storage::Shared: return true;
    case Storage::Object: return engine::ObjectDB::Get(*static_cast<engine::ObjectId*>(payload)) != nullptr;
    case Storage::Pointer: {
      if (PointerOf(h) == nullptr) return false;
      // A pointer into another object is only as good as that object, so the check follows the
      // owner in user value 1, and that one's owner in turn.
      if ((h->flags & Header::kOwned) == 0) return true;
      index = lua_absindex(L, index);
      lua_getiuservalue(L, index, 1);
      Header* owner = ToHeader(L, -1);
      const bool usable = owner != nullptr && Usable(L, -1, owner);
      lua_pop(L, 1);
      return usable;
    }
  }
  return false;
}

[[noreturn]] void ExpiredError(lua_State* L) {
  bool method = false;
  const std::string name = CalleeName(L, method);
  RaiseAtScript(L, "object has expired: it was lent to a callback for that call only (in '" + name + "')");
}

// Gives the address of the object as its own class h->type, not yet cast to what the caller wants.
// It walks the same cases as Usable, but raises an error where that returns false.
void* Resolve(lua_State* L, int index, Header* h) {
  void* payload = reinterpret_cast<char*>(h) + h->offset;
  switch (h->storage) {
    case Storage::Value: return payload;
    case Storage::Pointer: {
      void* object = PointerOf(h);
      if (object == nullptr) ExpiredError(L);
      if ((h->flags & Header::kOwned) != 0) {
        index = lua_absindex(L, index);
        lua_getiuservalue(L, index, 1);
        // Called for its checks alone: if the owner has expired or been destroyed, this raises
        // before the pointer into it is handed out.
        if (Header* owner = ToHeader(L, -1)) Resolve(L, lua_gettop(L), owner);
        lua_pop(L, 1);
      }
      return object;
    }
    case Storage::Shared: return static_cast<std::shared_ptr<void>*>(payload)->get();
    case Storage::Object: {
      engine::Object* object = engine::ObjectDB::Get(*static_cast<engine::ObjectId*>(payload));
      if (object == nullptr) DestroyedError(L, index);
      return h->type->fromObject(object);
    }
  }
  return nullptr;
}

// A new userdata of Pointer storage for `object`, with `userValues` user values.
Header* NewPointer(lua_State* L, const ClassInfo* info, void* object, uint8_t flags, int userValues) {
  // The userdata stays on top without a metatable; the caller has to set the class's one.
  void* memory = lua_newuserdatauv(L, sizeof(Header) + sizeof(void*), userValues);
  Header* h = new (memory) Header{};
  h->storage = Storage::Pointer;
  h->flags = flags;
  h->offset = sizeof(Header);
  h->type = info;
  new (reinterpret_cast<char*>(h) + sizeof(Header)) void*(object);
  return h;
}

// Pushes the cached userdata of `object` if it stands for a class at least as rich as `info`
// and can still be used.
bool PushCachedUsable(lua_State* L, const void* object, lua_Integer idKey, const ClassInfo* info) {
  if (!PushCached(L, object, idKey)) return false;
  Header* h = ToHeader(L, -1);
  // A userdata cached as a derived class also serves a request for its base. One cached as the
  // base does not serve a request for the derived class: it is popped, and the caller makes a
  // richer one that takes its place in the cache.
  if (h != nullptr && (h->type == info || DerivesFrom(h->type, info)) && Usable(L, -1, h)) return true;
  lua_pop(L, 1);
  return false;
}
}  // namespace

void RaiseAtScript(lua_State* L, const std::string& text) {
  lua_Debug ar;
  bool found = false;
  // Level 0 is the running C function itself, so the search starts at its caller. C functions
  // report no current line (-1) and are passed over until a Lua function with line information
  // turns up.
  for (int level = 1; !found && lua_getstack(L, level, &ar) != 0; ++level) {
    lua_getinfo(L, "Sl", &ar);
    found = ar.currentline > 0;
  }
  if (found) {
    lua_pushfstring(L, "%s:%d: ", ar.short_src, ar.currentline);
  } else {
    lua_pushliteral(L, "");
  }
  // The text is pushed apart from the format string, so a percent sign in it stays as it is.
  lua_pushlstring(L, text.data(), text.size());
  lua_concat(L, 2);
  lua_error(L);
  std::abort();  // lua_error does not return
}

std::string RunningFunctionName(lua_State* L) {
  // Every function the binder makes holds its display name as its first upvalue; outside a
  // C function the pseudo-index reads nil.
  if (lua_type(L, lua_upvalueindex(1)) != LUA_TSTRING) return {};
  return lua_tostring(L, lua_upvalueindex(1));
}

void DestroyedError(lua_State* L, int index) {
  bool method = false;
  const std::string name = CalleeName(L, method);
  (void)index;
  RaiseAtScript(L, "object has been destroyed (in '" + name + "')");
}

void RangeError(lua_State* L, int index, int bits) {
  ArgumentError(L, index, "number has no integer representation in " + std::to_string(bits) + " bits");
}

Header* ToHeader(lua_State* L, int index) {
  if (lua_type(L, index) != LUA_TUSERDATA) return nullptr;
  // The size is checked before the magic number is read, as a userdata of another library may be
  // smaller than a Header.
  if (lua_rawlen(L, index) < sizeof(Header)) return nullptr;
  auto* h = static_cast<Header*>(lua_touserdata(L, index));
  return h->magic == Header::kMagic ? h : nullptr;
}

void* ToClass(lua_State* L, int index, const ClassInfo* target) {
  // ArgError reports the index as an argument number, so a relative one such as -1 has to be made
  // absolute first.
  index = lua_absindex(L, index);
  Header* h = ToHeader(L, index);
  if (h == nullptr) ArgError(L, index, target->name.c_str());
  void* object = Resolve(L, index, h);
  void* cast = CastTo(h->type, object, target);
  if (cast == nullptr) ArgError(L, index, target->name.c_str());
  return cast;
}

// Only nil or a missing argument gives null; a value of the wrong class or a destroyed object
// still raises.
void* ToClassOrNull(lua_State* L, int index, const ClassInfo* target) {
  if (lua_isnoneornil(L, index)) return nullptr;
  return ToClass(L, index, target);
}

// Expects the new userdata on top and leaves it there. Metatables lie in the registry under the
// address of their ClassInfo.
void SetClassMetatable(lua_State* L, const ClassInfo* info) {
  if (lua_rawgetp(L, LUA_REGISTRYINDEX, info) != LUA_TTABLE) {
    // Drops both the value just looked up and the userdata below it.
    lua_pop(L, 2);
    luaL_error(L, "C++ class %s is not bound in this Lua state", info->name.empty() ? "?" : info->name.c_str());
  }
  lua_setmetatable(L, -2);
}

// On a hit exactly one value is left on the stack, the userdata; on a miss the stack is as it was.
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
  // With the table and the key pushed above it, the userdata to be cached is now at -3.
  lua_pushvalue(L, -3);
  lua_rawset(L, -3);
  lua_pop(L, 1);
}

void PushReference(lua_State* L, const ClassInfo* info, void* object, engine::ObjectId id) {
  const lua_Integer key = IdKey(id);
  // The same address may have been pushed as a base class first; keep the richer view.
  if (PushCachedUsable(L, object, key, info)) return;
  // With an id the userdata stores no address: each use looks the object up again and so notices
  // when it is destroyed. Without one it holds the bare address, and the C++ side must keep the
  // object alive while scripts use it.
  if (key != 0) {
    void* memory = lua_newuserdatauv(L, sizeof(Header) + sizeof(engine::ObjectId), 0);
    Header* h = new (memory) Header{};
    h->storage = Storage::Object;
    h->offset = sizeof(Header);
    h->type = info;
    new (reinterpret_cast<char*>(h) + sizeof(Header)) engine::ObjectId(id);
  } else {
    NewPointer(L, info, object, 0, 0);
  }
  SetClassMetatable(L, info);
  Cache(L, object, key);
}

void PushOwned(lua_State* L, const ClassInfo* info, void* object, int owner) {
  // Made absolute before anything is pushed, or a relative index would come to mean another value.
  owner = lua_absindex(L, owner);
  if (PushCachedUsable(L, object, 0, info)) return;
  NewPointer(L, info, object, Header::kOwned, 1);
  // The user value keeps the owner from being collected while the script holds only the part, and
  // it is where Usable and Resolve find the owner.
  lua_pushvalue(L, owner);
  lua_setiuservalue(L, -2, 1);
  SetClassMetatable(L, info);
  Cache(L, object, 0);
}

void PushLent(lua_State* L, const ClassInfo* info, void* object) {
  // Never cached: once the loan ends this userdata reads as expired, whatever the object.
  NewPointer(L, info, object, Header::kLent, 0);
  SetClassMetatable(L, info);
}

// Ends a loan by clearing the stored pointer. Every variable the script copied it to refers to
// this one userdata, so all of them expire together. Anything that was not lent is left alone.
void Expire(lua_State* L, int index) {
  Header* h = ToHeader(L, index);
  if (h != nullptr && h->storage == Storage::Pointer && (h->flags & Header::kLent) != 0) {
    *reinterpret_cast<void**>(reinterpret_cast<char*>(h) + h->offset) = nullptr;
  }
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
    // The aliasing constructor points at the cast address but shares ownership with the whole
    // object, so the object lives as long as the result does. The same holds for the return at the
    // end.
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
  // Taken before the move below, which leaves `object` empty; the cache still needs the address as
  // its key.
  const void* pointerKey = object.get();
  new (reinterpret_cast<char*>(h) + sizeof(Header)) std::shared_ptr<void>(std::move(object));
  SetClassMetatable(L, info);
  Cache(L, pointerKey, key);
}

const ClassInfo* DynamicInfo(lua_State* L, std::type_index type) { return State::From(L).FindDynamic(type); }

}  // namespace script::detail

namespace script {

void ArgumentError(lua_State* L, int index, const std::string& text) {
  bool method = false;
  const std::string name = detail::CalleeName(L, method);
  if (method && index == 1) detail::RaiseAtScript(L, "bad self to '" + name + "' (" + text + ")");
  // Scripts do not count the object before the colon: stack index 3 is argument #2 of
  // "Class:Method", but #3 of "Class.Method".
  const int position = method ? index - 1 : index;
  detail::RaiseAtScript(L, "bad argument #" + std::to_string(position) + " to '" + name + "' (" + text + ")");
}

void ArgError(lua_State* L, int index, const char* expected) {
  // A missing argument is told apart from an explicit nil: "got no value" against "got nil".
  const std::string got = lua_isnone(L, index) ? "no value" : detail::TypeNameAt(L, index);
  ArgumentError(L, index, std::string(expected) + " expected, got " + got);
}

// A userdata whose object is destroyed or expired counts as none, just like nil. A userdata
// without our header does not, since nothing is known of its state.
bool IsNone(lua_State* L, int index) {
  if (lua_isnoneornil(L, index)) return true;
  Header* header = detail::ToHeader(L, index);
  return header != nullptr && !detail::Usable(L, index, header);
}

}  // namespace script
