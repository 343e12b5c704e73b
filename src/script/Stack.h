#pragma once
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include "engine/ObjectRef.h"
#include "script/ClassInfo.h"
#include "script/Lua.h"
#include "script/Ref.h"

namespace script {

// Conversions between C++ values and the Lua stack. Stack<T>::Get(L, index) reads an
// argument (raising a Lua error that names the function, the position and the expected type
// when it does not fit) and Stack<T>::Push(L, value) pushes a result.
template <class T>
struct Stack;

// Byte arrays travel as Lua strings.
using Bytes = std::vector<uint8_t>;

// Argument errors of the running bound function, for hand-written bindings:
// "bad argument #N to 'Class:Method' (text)", N counted as the script counts it.
[[noreturn]] void ArgumentError(lua_State* L, int index, const std::string& text);
// "... (expected expected, got type)".
[[noreturn]] void ArgError(lua_State* L, int index, const char* expected);
// True for nil or no value, and for an object that can no longer be used: a destroyed engine
// object, a member of one, an object lent to a callback whose call has ended.
bool IsNone(lua_State* L, int index);

namespace detail {

// Raises `text` as a Lua error with the position of the script line that called into the host
// in front of it: the nearest Lua function on the stack, past the bridge's own C functions
// (a property's setter is called by the class's __newindex).
[[noreturn]] void RaiseAtScript(lua_State* L, const std::string& text);
[[noreturn]] void DestroyedError(lua_State* L, int index);
// The name of the bound function that is running ("NetInterface:RegisterNetMessage"), or
// empty when none is.
std::string RunningFunctionName(lua_State* L);
// "... (number has no integer representation in N bits)".
[[noreturn]] void RangeError(lua_State* L, int index, int bits);
// The C++ object of class `target` held by the userdata at `index`, or an argument error.
void* ToClass(lua_State* L, int index, const ClassInfo* target);
// As ToClass, but null for nil.
void* ToClassOrNull(lua_State* L, int index, const ClassInfo* target);
Header* ToHeader(lua_State* L, int index);
// Sets the metatable of the bound class on the userdata on top of the stack.
void SetClassMetatable(lua_State* L, const ClassInfo* info);
// Looks up the one userdata that stands for an object; pushes it and returns true if found.
bool PushCached(lua_State* L, const void* pointerKey, lua_Integer idKey);
// Remembers the userdata on top of the stack as the one for that object.
void Cache(lua_State* L, const void* pointerKey, lua_Integer idKey);
void PushReference(lua_State* L, const ClassInfo* info, void* object, engine::ObjectId id);
// An object inside the one whose userdata is at `owner` (a member handed out by reference):
// the userdata keeps its owner alive, and reads as destroyed once the owner can no longer
// be used.
void PushOwned(lua_State* L, const ClassInfo* info, void* object, int owner);
// An object lent to a Lua callback for one call; Expire ends the loan.
void PushLent(lua_State* L, const ClassInfo* info, void* object);
void Expire(lua_State* L, int index);
const ClassInfo* DynamicInfo(lua_State* L, std::type_index type);

template <class T>
const ClassInfo* InfoFor(lua_State* L, T& object) {
  if constexpr (std::is_polymorphic_v<T>) {
    if (const ClassInfo* dynamic = DynamicInfo(L, std::type_index(typeid(object)))) return dynamic;
  }
  return &InfoOf<T>();
}

template <class T>
void* MostDerived(T& object) {
  if constexpr (std::is_polymorphic_v<T>) {
    return dynamic_cast<void*>(&object);
  } else {
    return static_cast<void*>(&object);
  }
}

}  // namespace detail

template <class T>
struct IsSpecial : std::false_type {};
template <class T>
struct IsSpecial<std::vector<T>> : std::true_type {};
template <class T>
struct IsSpecial<std::optional<T>> : std::true_type {};
template <class T>
struct IsSpecial<std::function<T>> : std::true_type {};
template <class T>
struct IsSpecial<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsSpecial<engine::ObjectRef<T>> : std::true_type {};
template <class... T>
struct IsSpecial<std::tuple<T...>> : std::true_type {};
template <class... T>
struct IsSpecial<std::variant<T...>> : std::true_type {};
template <>
struct IsSpecial<std::monostate> : std::true_type {};
template <>
struct IsSpecial<std::string> : std::true_type {};
template <>
struct IsSpecial<std::string_view> : std::true_type {};

class Table;
template <class Sig>
class Function;
template <>
struct IsSpecial<Table> : std::true_type {};
template <class Sig>
struct IsSpecial<Function<Sig>> : std::true_type {};

// A C++ class registered with the bridge (Binder::Class or Binder::ValueType).
template <class T>
concept BoundClass = std::is_class_v<T> && !IsSpecial<T>::value;

template <class T>
concept Integer = std::integral<T> && !std::same_as<T, bool>;

// Whether the value at `index` is an object of the bound class T (or of a class derived from
// it), whatever its state.
template <BoundClass T>
bool Is(lua_State* L, int index) {
  const Header* h = detail::ToHeader(L, index);
  return h != nullptr && DerivesFrom(h->type, &InfoOf<T>());
}

// How many stack slots an argument of type T takes (lua_State* takes none).
template <class T>
inline constexpr int kSlots = 1;
template <>
inline constexpr int kSlots<lua_State*> = 0;

template <Integer T>
struct Stack<T> {
  static T Get(lua_State* L, int index) {
    int isInteger = 0;
    lua_Integer v = lua_tointegerx(L, index, &isInteger);
    if (!isInteger) ArgError(L, index, "integer");
    // A narrower parameter takes only what it can hold; 64-bit ones take every Lua integer
    // (an unsigned one reads a negative integer as its two's complement).
    if constexpr (sizeof(T) < sizeof(lua_Integer)) {
      if (!std::in_range<T>(v)) detail::RangeError(L, index, static_cast<int>(sizeof(T) * 8));
    }
    return static_cast<T>(v);
  }
  static int Push(lua_State* L, T value) {
    lua_pushinteger(L, static_cast<lua_Integer>(value));
    return 1;
  }
};

template <std::floating_point T>
struct Stack<T> {
  static T Get(lua_State* L, int index) {
    int isNumber = 0;
    lua_Number v = lua_tonumberx(L, index, &isNumber);
    if (!isNumber) ArgError(L, index, "number");
    return static_cast<T>(v);
  }
  static int Push(lua_State* L, T value) {
    lua_pushnumber(L, static_cast<lua_Number>(value));
    return 1;
  }
};

template <>
struct Stack<bool> {
  static bool Get(lua_State* L, int index) {
    if (lua_isnoneornil(L, index)) return false;
    if (!lua_isboolean(L, index)) ArgError(L, index, "boolean");
    return lua_toboolean(L, index) != 0;
  }
  static int Push(lua_State* L, bool value) {
    lua_pushboolean(L, value);
    return 1;
  }
};

template <class T>
  requires std::is_enum_v<T>
struct Stack<T> {
  static T Get(lua_State* L, int index) { return static_cast<T>(Stack<std::underlying_type_t<T>>::Get(L, index)); }
  static int Push(lua_State* L, T value) {
    lua_pushinteger(L, static_cast<lua_Integer>(value));
    return 1;
  }
};

template <>
struct Stack<std::string_view> {
  static std::string_view Get(lua_State* L, int index) {
    size_t len = 0;
    const char* s = lua_type(L, index) == LUA_TSTRING || lua_type(L, index) == LUA_TNUMBER ? lua_tolstring(L, index, &len)
                                                                                          : nullptr;
    if (s == nullptr) ArgError(L, index, "string");
    return {s, len};
  }
  static int Push(lua_State* L, std::string_view value) {
    lua_pushlstring(L, value.data(), value.size());
    return 1;
  }
};

template <>
struct Stack<std::string> {
  static std::string Get(lua_State* L, int index) { return std::string(Stack<std::string_view>::Get(L, index)); }
  static int Push(lua_State* L, const std::string& value) {
    lua_pushlstring(L, value.data(), value.size());
    return 1;
  }
};

template <>
struct Stack<const char*> {
  static const char* Get(lua_State* L, int index) { return Stack<std::string_view>::Get(L, index).data(); }
  static int Push(lua_State* L, const char* value) {
    if (value == nullptr) {
      lua_pushnil(L);
    } else {
      lua_pushstring(L, value);
    }
    return 1;
  }
};

template <>
struct Stack<Bytes> {
  static Bytes Get(lua_State* L, int index) {
    std::string_view s = Stack<std::string_view>::Get(L, index);
    return Bytes(s.begin(), s.end());
  }
  static int Push(lua_State* L, const Bytes& value) {
    lua_pushlstring(L, reinterpret_cast<const char*>(value.data()), value.size());
    return 1;
  }
};

template <>
struct Stack<lua_State*> {
  static lua_State* Get(lua_State* L, int) { return L; }
};

template <class T>
struct Stack<std::optional<T>> {
  static std::optional<T> Get(lua_State* L, int index) {
    if (lua_isnoneornil(L, index)) return std::nullopt;
    return std::optional<T>(Stack<T>::Get(L, index));
  }
  static int Push(lua_State* L, const std::optional<T>& value) {
    if (!value) {
      lua_pushnil(L);
      return 1;
    }
    return Stack<T>::Push(L, *value);
  }
};

template <class T>
  requires(!std::same_as<T, uint8_t>)
struct Stack<std::vector<T>> {
  static std::vector<T> Get(lua_State* L, int index) {
    if (!lua_istable(L, index)) ArgError(L, index, "table");
    index = lua_absindex(L, index);
    const lua_Integer n = luaL_len(L, index);
    std::vector<T> out;
    out.reserve(static_cast<size_t>(n));
    for (lua_Integer i = 1; i <= n; ++i) {
      lua_rawgeti(L, index, i);
      out.push_back(Stack<T>::Get(L, -1));
      lua_pop(L, 1);
    }
    return out;
  }
  static int Push(lua_State* L, const std::vector<T>& values) {
    lua_createtable(L, static_cast<int>(values.size()), 0);
    lua_Integer i = 1;
    for (const auto& v : values) {
      Stack<std::decay_t<T>>::Push(L, v);
      lua_rawseti(L, -2, i++);
    }
    return 1;
  }
};

// nil, pushed for the empty alternative of a variant.
template <>
struct Stack<std::monostate> {
  static int Push(lua_State* L, std::monostate) {
    lua_pushnil(L);
    return 1;
  }
};

// A result of one of several types goes as the one it holds.
template <class... T>
struct Stack<std::variant<T...>> {
  static int Push(lua_State* L, const std::variant<T...>& value) {
    return std::visit([L](const auto& v) { return Stack<std::decay_t<decltype(v)>>::Push(L, v); }, value);
  }
};

template <class... T>
struct Stack<std::tuple<T...>> {
  static int Push(lua_State* L, const std::tuple<T...>& values) {
    int n = 0;
    std::apply([&](const auto&... v) { ((n += Stack<std::decay_t<decltype(v)>>::Push(L, v)), ...); }, values);
    return n;
  }
};

// Bound classes by value: a copy (value types) or the object itself (reference types).
template <BoundClass T>
struct Stack<T> {
  static T& Get(lua_State* L, int index) {
    return *static_cast<T*>(detail::ToClass(L, index, &InfoOf<T>()));
  }
  // A copy (or the moved value) in the userdata, owned by Lua.
  template <class V>
    requires std::same_as<std::decay_t<V>, T> && std::constructible_from<T, V&&>
  static int Push(lua_State* L, V&& value) {
    constexpr size_t offset = PayloadOffset<T>();
    void* memory = lua_newuserdatauv(L, offset + sizeof(T), 0);
    Header* h = new (memory) Header{};
    h->storage = Storage::Value;
    h->offset = static_cast<uint16_t>(offset);
    h->type = &InfoOf<T>();
    new (Payload(h, offset)) T(std::forward<V>(value));
    detail::SetClassMetatable(L, h->type);
    return 1;
  }
  // The object itself, not owned by Lua: a singleton or another long-lived object, or an
  // engine object (held by id). The same object is always the same userdata.
  static int PushReference(lua_State* L, T& object) {
    const ClassInfo* info = detail::InfoFor(L, object);
    engine::ObjectId id;
    if constexpr (std::is_base_of_v<engine::Object, T>) id = static_cast<engine::Object&>(object).id();
    detail::PushReference(L, info, detail::MostDerived(object), id);
    return 1;
  }
  // An object inside the one at `owner`, handed out by reference.
  static int PushMember(lua_State* L, T& object, int owner) {
    if constexpr (std::is_base_of_v<engine::Object, T>) {
      return PushReference(L, object);
    } else {
      detail::PushOwned(L, detail::InfoFor(L, object), detail::MostDerived(object), owner);
      return 1;
    }
  }
  // An object passed by reference to a Lua callback: usable during that call only.
  static int PushLent(lua_State* L, T& object) {
    if constexpr (std::is_base_of_v<engine::Object, T>) {
      return PushReference(L, object);
    } else {
      detail::PushLent(L, detail::InfoFor(L, object), detail::MostDerived(object));
      return 1;
    }
  }
};

template <BoundClass T>
struct Stack<T*> {
  static T* Get(lua_State* L, int index) {
    return static_cast<T*>(detail::ToClassOrNull(L, index, &InfoOf<T>()));
  }
  static int Push(lua_State* L, T* object) {
    if (object == nullptr) {
      lua_pushnil(L);
      return 1;
    }
    return Stack<T>::PushReference(L, *object);
  }
};

template <BoundClass T>
struct Stack<engine::ObjectRef<T>> {
  static engine::ObjectRef<T> Get(lua_State* L, int index) {
    if (lua_isnoneornil(L, index)) return {};
    Header* h = detail::ToHeader(L, index);
    if (h == nullptr || h->storage != Storage::Object || !DerivesFrom(h->type, &InfoOf<T>())) {
      ArgError(L, index, InfoOf<T>().name.c_str());
    }
    return engine::ObjectRef<T>(static_cast<T*>(detail::ToClass(L, index, &InfoOf<T>())));
  }
  static int Push(lua_State* L, const engine::ObjectRef<T>& ref) { return Stack<T*>::Push(L, ref.get()); }
};

namespace detail {
// The shared object behind a userdata of Shared storage, aliased to class `target`.
std::shared_ptr<void> SharedOf(lua_State* L, int index, const ClassInfo* target);
// Engine objects (`id` set) share one userdata with their pushes by reference: what a script
// first received by reference (held by id) stays so.
void PushShared(lua_State* L, const ClassInfo* info, std::shared_ptr<void> object, engine::ObjectId id = {});
}  // namespace detail

template <BoundClass T>
struct Stack<std::shared_ptr<T>> {
  static std::shared_ptr<T> Get(lua_State* L, int index) {
    if (lua_isnoneornil(L, index)) return nullptr;
    return std::static_pointer_cast<T>(detail::SharedOf(L, index, &InfoOf<T>()));
  }
  static int Push(lua_State* L, const std::shared_ptr<T>& object) {
    if (!object) {
      lua_pushnil(L);
      return 1;
    }
    const ClassInfo* info = detail::InfoFor(L, *object);
    engine::ObjectId id;
    if constexpr (std::is_base_of_v<engine::Object, T>) id = static_cast<const engine::Object&>(*object).id();
    detail::PushShared(L, info, std::shared_ptr<void>(object, detail::MostDerived(*object)), id);
    return 1;
  }
};

// Pushes an object the caller holds by reference: a copy for value types, the object itself
// for reference types.
template <BoundClass T>
int PushObject(lua_State* L, T& object) {
  if constexpr (std::copy_constructible<T>) {
    if (InfoOf<T>().isValue) return Stack<T>::Push(L, static_cast<const T&>(object));
  }
  return Stack<T>::PushReference(L, object);
}

// Pushes a function result or an argument for Lua: a bound class held by reference goes as
// PushObject says, anything else by value.
template <class R>
int PushResult(lua_State* L, R&& result) {
  using D = std::decay_t<R>;
  if constexpr (std::is_lvalue_reference_v<R> && BoundClass<D>) {
    return PushObject(L, const_cast<D&>(static_cast<const D&>(result)));
  } else {
    return Stack<D>::Push(L, std::forward<R>(result));
  }
}

namespace detail {
template <class P>
concept BoundPointer = std::is_pointer_v<P> && BoundClass<std::remove_cv_t<std::remove_pointer_t<P>>>;

// A result of a member (a method, a property, a function whose first parameter is the
// object): a bound object it hands out by reference or pointer is taken to live inside the
// object at `owner`, and is tied to it; anything else, or with no owner (0), is pushed as
// PushResult says.
template <class R>
int PushMemberResult(lua_State* L, int owner, R&& result) {
  using D = std::decay_t<R>;
  if (owner == 0) return PushResult(L, std::forward<R>(result));
  if constexpr (std::is_lvalue_reference_v<R> && BoundClass<D>) {
    D& object = const_cast<D&>(static_cast<const D&>(result));
    if constexpr (std::copy_constructible<D>) {
      if (InfoOf<D>().isValue) return Stack<D>::Push(L, static_cast<const D&>(object));
    }
    return Stack<D>::PushMember(L, object, owner);
  } else if constexpr (BoundPointer<D>) {
    using T = std::remove_cv_t<std::remove_pointer_t<D>>;
    if (result == nullptr) {
      lua_pushnil(L);
      return 1;
    }
    return Stack<T>::PushMember(L, *const_cast<T*>(result), owner);
  } else {
    return PushResult(L, std::forward<R>(result));
  }
}
}  // namespace detail

// Pushes each value; returns how many slots that took.
template <class... A>
int PushAll([[maybe_unused]] lua_State* L, A&&... values) {
  int n = 0;
  ((n += PushResult(L, std::forward<A>(values))), ...);
  return n;
}

}  // namespace script
