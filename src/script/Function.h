#pragma once
#include <functional>
#include <memory>
#include <stdexcept>
#include <tuple>
#include <type_traits>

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

// A Lua function handed to C++ as a std::function. nil gives an empty function.
template <class R, class... A>
struct Stack<std::function<R(A...)>> {
  static std::function<R(A...)> Get(lua_State* L, int index) {
    if (lua_isnoneornil(L, index)) return {};
    if (!lua_isfunction(L, index)) detail::ArgError(L, index, "function");
    return Function<R(A...)>(L, index).ToStd();
  }
};

}  // namespace script
