#pragma once
#include <tuple>
#include <type_traits>

namespace script {

// What the binder needs to know of a callable given as a template argument: free function,
// member function (const or not) or data member.
template <class F>
struct FunctionTraits;

template <class R, class... A>
struct FunctionTraits<R (*)(A...)> {
  static constexpr bool isMember = false;
  using Result = R;
  using Args = std::tuple<A...>;
};
template <class R, class... A>
struct FunctionTraits<R (*)(A...) noexcept> : FunctionTraits<R (*)(A...)> {};

template <class R, class C, class... A>
struct FunctionTraits<R (C::*)(A...)> {
  static constexpr bool isMember = true;
  using Class = C;
  using Result = R;
  using Args = std::tuple<A...>;
};
template <class R, class C, class... A>
struct FunctionTraits<R (C::*)(A...) const> : FunctionTraits<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct FunctionTraits<R (C::*)(A...) noexcept> : FunctionTraits<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct FunctionTraits<R (C::*)(A...) const noexcept> : FunctionTraits<R (C::*)(A...)> {};

template <class M>
struct DataMemberTraits;
template <class T, class C>
struct DataMemberTraits<T C::*> {
  using Class = C;
  using Type = T;
};

}  // namespace script
