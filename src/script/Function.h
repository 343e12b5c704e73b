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

namespace detail {

// The stack of one call from C++ into Lua: restores it when the call is over and ends the
// loans of the objects passed by reference (each kept below the function meanwhile, so the
// collector cannot take it before its loan is ended).
class CallFrame {
 public:
  explicit CallFrame(lua_State* L) : L_(L), top_(lua_gettop(L)) {}
  ~CallFrame() {
    for (int i = 1; i <= lent_; ++i) Expire(L_, top_ + i);
    lua_settop(L_, top_);
  }
  CallFrame(const CallFrame&) = delete;
  CallFrame& operator=(const CallFrame&) = delete;

  // Keeps the lent object on top of the stack below the function.
  void Anchor() {
    lua_pushvalue(L_, -1);
    lua_insert(L_, top_ + 1);
    ++lent_;
  }

 private:
  lua_State* L_;
  int top_;
  int lent_ = 0;
};

// An argument of a call into Lua. A bound object passed by reference or pointer is lent for
// that call: a script that keeps it finds it expired afterwards, rather than holding a
// pointer to an object that may be gone (a reader on the caller's stack, say). Engine objects
// are held by id and values are copied, as always.
template <class A>
int PushArgument(lua_State* L, CallFrame& frame, A&& value) {
  using D = std::remove_cvref_t<A>;
  if constexpr (std::is_lvalue_reference_v<A> && BoundClass<D> && !std::is_base_of_v<engine::Object, D>) {
    if constexpr (std::copy_constructible<D>) {
      if (InfoOf<D>().isValue) return Stack<D>::Push(L, static_cast<const D&>(value));
    }
    Stack<D>::PushLent(L, const_cast<D&>(static_cast<const D&>(value)));
    frame.Anchor();
    return 1;
  } else if constexpr (BoundPointer<D> && !std::is_base_of_v<engine::Object, std::remove_pointer_t<D>>) {
    using T = std::remove_cv_t<std::remove_pointer_t<D>>;
    if (value == nullptr) {
      lua_pushnil(L);
      return 1;
    }
    Stack<T>::PushLent(L, *const_cast<T*>(value));
    frame.Anchor();
    return 1;
  } else {
    return PushResult(L, std::forward<A>(value));
  }
}

}  // namespace detail

// A Lua function held from C++. Calling it runs the function under a traceback handler; a
// script error comes back as script::Error. Copies share the reference. Main thread only.
// One taken while a bound function runs (a callback handed to it) remembers that function,
// and its errors name it (Error::InCallback).
template <class Sig>
class Function;

template <class R, class... A>
class Function<R(A...)> {
 public:
  Function() = default;
  Function(lua_State* L, int index)
      : ref_(std::make_shared<Ref>(L, index)), receiver_(detail::RunningFunctionName(L)) {}

  // The bound function this one was handed to, or empty.
  const std::string& receiver() const { return receiver_; }

  // False for an empty function and for one whose Lua state has closed.
  bool valid() const { return ref_ && ref_->valid(); }
  explicit operator bool() const { return valid(); }
  void Push(lua_State* L) const {
    if (ref_) {
      ref_->Push(L);
    } else {
      lua_pushnil(L);
    }
  }

  // Calls the function. One whose Lua state has closed (the scripts were restarted) is
  // skipped and gives a default result; calling an empty one is a mistake of the caller's.
  template <class... Args>
  R operator()(Args&&... args) const {
    if (!valid()) {
      if (!ref_ || !ref_->closed()) throw std::logic_error("call of an empty Lua function reference");
      if constexpr (std::is_void_v<R>) {
        return;
      } else {
        return R{};
      }
    }
    lua_State* L = ref_->L();
    detail::CallFrame frame(L);
    ref_->Push(L);
    int n = 0;
    ((n += detail::PushArgument(L, frame, std::forward<Args>(args))), ...);
    Call(L, n, std::is_void_v<R> ? 0 : 1);
    if constexpr (!std::is_void_v<R>) return Stack<std::decay_t<R>>::Get(L, -1);
  }

  // As a std::function, for core classes that take callbacks.
  std::function<R(A...)> ToStd() const {
    Function copy = *this;
    return [copy](A... args) -> R { return copy(std::forward<A>(args)...); };
  }

 private:
  void Call(lua_State* L, int nargs, int nresults) const {
    try {
      State::From(L).ProtectedCall(nargs, nresults);
    } catch (const Error& e) {
      // The innermost callback is the one to name.
      if (receiver_.empty() || !e.callback().empty()) throw;
      throw e.InCallback(receiver_);
    }
  }

  std::shared_ptr<Ref> ref_;
  std::string receiver_;
};

template <class Sig>
struct Stack<Function<Sig>> {
  static Function<Sig> Get(lua_State* L, int index) {
    if (lua_isnoneornil(L, index)) return {};
    if (!lua_isfunction(L, index)) ArgError(L, index, "function");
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
  return Guard(L, [L, &f] { return Apply<R, std::tuple<A...>>::Run(L, 1, f); });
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
    if (!lua_isfunction(L, index)) ArgError(L, index, "function");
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
