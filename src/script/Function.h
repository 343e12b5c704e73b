#pragma once
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>

#include "script/Call.h"
#include "script/Ref.h"
#include "script/Stack.h"
#include "script/State.h"

namespace script {

// A Lua function held from C++. Calling it runs the function under a traceback handler; a
// script error comes back as script::Error. Copies share the reference. Main thread only.
template <class Sig>
class Function;

template <class R, class... A>
class Function<R(A...)> {
 public:
  Function() = default;
  Function(lua_State* L, int index) : ref_(std::make_shared<Ref>(L, index)) {}

  bool valid() const { return ref_ && ref_->valid(); }
  explicit operator bool() const { return valid(); }
  void Push(lua_State* L) const {
    if (ref_) {
      ref_->Push(L);
    } else {
      lua_pushnil(L);
    }
  }

  template <class... Args>
  R operator()(Args&&... args) const {
    if (!valid()) throw std::logic_error("call of an empty Lua function reference");
    lua_State* L = ref_->L();
    const int top = lua_gettop(L);
    ref_->Push(L);
    const int n = PushAll(L, std::forward<Args>(args)...);
    if constexpr (std::is_void_v<R>) {
      State::From(L).ProtectedCall(n, 0);
    } else {
      State::From(L).ProtectedCall(n, 1);
      struct Pop {
        lua_State* L;
        int top;
        ~Pop() { lua_settop(L, top); }
      } pop{L, top};
      return Stack<std::decay_t<R>>::Get(L, -1);
    }
  }

  // As a std::function, for core classes that take callbacks.
  std::function<R(A...)> ToStd() const {
    Function copy = *this;
    return [copy](A... args) -> R { return copy(std::forward<A>(args)...); };
  }

 private:
  std::shared_ptr<Ref> ref_;
};

template <class Sig>
struct Stack<Function<Sig>> {
  static Function<Sig> Get(lua_State* L, int index) {
    if (lua_isnoneornil(L, index)) return {};
    if (!lua_isfunction(L, index)) detail::ArgError(L, index, "function");
    return Function<Sig>(L, index);
  }
  static int Push(lua_State* L, const Function<Sig>& f) {
    f.Push(L);
    return 1;
  }
};

namespace detail {
// A std::function handed to Lua: a C closure over a userdata that holds it.
template <class R, class... A>
int CallStdFunction(lua_State* L) {
  auto& f = *static_cast<std::function<R(A...)>*>(lua_touserdata(L, lua_upvalueindex(1)));
  std::string error;
  try {
    return Apply<R, std::tuple<A...>>::Run(L, 1, f);
  } catch (const std::exception& e) {
    error = e.what();
  }
  RaiseCppError(L, error);
}

template <class F>
int DestroyHeld(lua_State* L) {
  static_cast<F*>(lua_touserdata(L, 1))->~F();
  return 0;
}
}  // namespace detail

// A Lua function handed to C++ as a std::function (nil gives an empty function), and a
// std::function handed to Lua as a function that calls it (an empty one gives nil).
template <class R, class... A>
struct Stack<std::function<R(A...)>> {
  using F = std::function<R(A...)>;
  static F Get(lua_State* L, int index) {
    if (lua_isnoneornil(L, index)) return {};
    if (!lua_isfunction(L, index)) detail::ArgError(L, index, "function");
    return Function<R(A...)>(L, index).ToStd();
  }
  static int Push(lua_State* L, const F& f) {
    if (!f) {
      lua_pushnil(L);
      return 1;
    }
    new (lua_newuserdatauv(L, sizeof(F), 0)) F(f);
    if (luaL_newmetatable(L, typeid(F).name())) {
      lua_pushcfunction(L, &detail::DestroyHeld<F>);
      lua_setfield(L, -2, "__gc");
    }
    lua_setmetatable(L, -2);
    lua_pushcclosure(L, &detail::CallStdFunction<R, A...>, 1);
    return 1;
  }
};

}  // namespace script
