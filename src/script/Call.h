#pragma once
#include <array>
#include <exception>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "script/FunctionTraits.h"
#include "script/Guard.h"
#include "script/Lua.h"
#include "script/Stack.h"

namespace script::detail {

template <class... A>
struct SlotOffsets {
  static constexpr std::array<int, sizeof...(A) + 1> Make() {
    std::array<int, sizeof...(A) + 1> offsets{};
    int slots[] = {kSlots<std::decay_t<A>>..., 0};
    for (size_t i = 0; i < sizeof...(A); ++i) offsets[i + 1] = offsets[i] + slots[i];
    return offsets;
  }
  static constexpr auto value = Make();
};

template <class A>
using ArgHolder = decltype(Stack<std::decay_t<A>>::Get(std::declval<lua_State*>(), 0));

// Reads the arguments of types A... starting at stack index `first`, calls `call` with them
// and pushes its result; `owner` is the index of the object the result may live in (0: none).
template <class R, class... A, class Call, size_t... I>
int ApplyImpl(lua_State* L, [[maybe_unused]] int first, [[maybe_unused]] int owner, Call&& call,
              std::index_sequence<I...>) {
  [[maybe_unused]] constexpr auto offsets = SlotOffsets<A...>::value;
  // Braced initialisation reads the arguments left to right.
  std::tuple<ArgHolder<A>...> args{Stack<std::decay_t<A>>::Get(L, first + offsets[I])...};
  if constexpr (std::is_void_v<R>) {
    std::apply(std::forward<Call>(call), std::move(args));
    return 0;
  } else {
    return PushMemberResult<R>(L, owner, std::apply(std::forward<Call>(call), std::move(args)));
  }
}

template <class R, class ArgsTuple>
struct Apply;
template <class R, class... A>
struct Apply<R, std::tuple<A...>> {
  template <class Call>
  static int Run(lua_State* L, int first, Call&& call, int owner = 0) {
    return ApplyImpl<R, A...>(L, first, owner, std::forward<Call>(call), std::index_sequence_for<A...>{});
  }
};

// A free function whose first parameter is a bound object by reference or pointer works as a
// member of that object: what it hands out by reference lives in that object.
template <class ArgsTuple>
inline constexpr bool kFirstIsObject = false;
template <class A0, class... A>
inline constexpr bool kFirstIsObject<std::tuple<A0, A...>> =
    (std::is_lvalue_reference_v<A0> && BoundClass<std::remove_cvref_t<A0>>) || BoundPointer<std::remove_cvref_t<A0>>;

// The call of F with every argument from the stack. A member function takes the object at
// index 1 as `this`; a free function takes its arguments from index 1 (so a free function
// whose first parameter is the object serves as a method too).
// Self is the bound class the function is registered on (void: the class that declares it),
// so a member inherited from an unbound base works on the derived class.
template <auto F, class Self = void>
int Invoke(lua_State* L) {
  using Traits = FunctionTraits<decltype(F)>;
  using R = typename Traits::Result;
  if constexpr (Traits::isMember) {
    using C = std::conditional_t<std::is_void_v<Self>, typename Traits::Class, Self>;
    using Declaring = typename Traits::Class;
    Declaring* self = &Stack<C>::Get(L, 1);  // derived to declaring class: an ordinary upcast
    return Apply<R, typename Traits::Args>::Run(
        L, 2, [self](auto&&... a) -> decltype(auto) { return (self->*F)(std::forward<decltype(a)>(a)...); }, 1);
  } else {
    return Apply<R, typename Traits::Args>::Run(
        L, 1, [](auto&&... a) -> decltype(auto) { return F(std::forward<decltype(a)>(a)...); },
        kFirstIsObject<typename Traits::Args> ? 1 : 0);
  }
}

// Every bound function: a plain lua_CFunction per C++ function, so a call costs the argument
// conversions and nothing else.
template <auto F, class Self = void>
int Bound(lua_State* L) {
  return Guard(L, [L] { return Invoke<F, Self>(L); });
}

// Property access: a getter is a const member function, a data member or a free function
// of the object; a setter a member function, a data member or a free function (object, value).
template <auto G, class Self = void>
int InvokeGetter(lua_State* L) {
  using GT = decltype(G);
  if constexpr (std::is_member_object_pointer_v<GT>) {
    using C = std::conditional_t<std::is_void_v<Self>, typename DataMemberTraits<GT>::Class, Self>;
    C& self = Stack<C>::Get(L, 1);
    return PushMemberResult<decltype((self.*G))>(L, 1, self.*G);
  } else {
    return Invoke<G, Self>(L);
  }
}

template <auto S, class Self = void>
int InvokeSetter(lua_State* L) {
  using ST = decltype(S);
  if constexpr (std::is_member_object_pointer_v<ST>) {
    using C = std::conditional_t<std::is_void_v<Self>, typename DataMemberTraits<ST>::Class, Self>;
    using V = typename DataMemberTraits<ST>::Type;
    C& self = Stack<C>::Get(L, 1);
    self.*S = Stack<std::decay_t<V>>::Get(L, 2);
    return 0;
  } else {
    Invoke<S, Self>(L);
    return 0;
  }
}

template <auto G, class Self = void>
int BoundGetter(lua_State* L) {
  return Guard(L, [L] { return InvokeGetter<G, Self>(L); });
}

template <auto S, class Self = void>
int BoundSetter(lua_State* L) {
  return Guard(L, [L] { return InvokeSetter<S, Self>(L); });
}

// A static property given as the address of a variable reads and writes it.
template <auto P>
int BoundStaticVariableGet(lua_State* L) {
  return PushResult<decltype((*P))>(L, *P);
}
template <auto P>
int BoundStaticVariableSet(lua_State* L) {
  using V = std::remove_pointer_t<decltype(P)>;
  *P = Stack<std::decay_t<V>>::Get(L, 1);
  return 0;
}

// T from the arguments: braces for an aggregate (a plain struct of fields), else a constructor.
template <class T, class... A>
T MakeValue(A&&... a) {
  if constexpr (std::is_aggregate_v<T>) {
    return T{std::forward<A>(a)...};
  } else {
    return T(std::forward<A>(a)...);
  }
}

template <class T, class... A>
int Construct(lua_State* L) {
  return Guard(L, [L] {
    return Apply<void, std::tuple<A...>>::Run(L, 1, [L](auto&&... a) {
      if constexpr (std::copy_constructible<T>) {
        if (InfoOf<T>().isValue) {
          Stack<T>::Push(L, MakeValue<T>(std::forward<decltype(a)>(a)...));
          return;
        }
      }
      if constexpr (std::is_aggregate_v<T>) {
        Stack<std::shared_ptr<T>>::Push(L, std::make_shared<T>(MakeValue<T>(std::forward<decltype(a)>(a)...)));
      } else {
        Stack<std::shared_ptr<T>>::Push(L, std::make_shared<T>(std::forward<decltype(a)>(a)...));
      }
    }) + 1;
  });
}

}  // namespace script::detail

namespace script {

// The lua_CFunction the binder makes of F, for a hand-written function that picks one of
// several bound functions (an overload by argument count, say) and calls it.
template <auto F>
inline constexpr lua_CFunction BoundFunction = &detail::Bound<F>;

}  // namespace script
