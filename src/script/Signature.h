#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "script/ApiType.h"
#include "script/FunctionTraits.h"

namespace script {

// The names of a bound function's parameters, for the record: {"address", "port"}.
using ParamNames = std::initializer_list<std::string_view>;

struct ApiParam {
  std::string name;
  ApiType type;
  bool optional = false;  // may be nil or left out
};

// How a script calls a bound function: its parameters (the object of a method not among
// them) and its results.
struct ApiSignature {
  std::vector<ApiParam> params;
  std::vector<ApiType> results;
  bool moreValues = false;  // takes any number of further arguments
};

namespace detail {

template <class A>
void AppendParam(ApiSignature& s) {
  using D = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<D, lua_State*>) {
  } else if constexpr (std::is_same_v<D, MoreValues>) {
    s.moreValues = true;
  } else {
    ApiParam p;
    p.type = TypeOf<D>();
    if (p.type.kind == ApiType::Kind::Optional) {
      p.optional = true;
      ApiType inner = std::move(p.type.items[0]);
      p.type = std::move(inner);
    }
    s.params.push_back(std::move(p));
  }
}

template <class Args>
struct ParamList;
template <class... A>
struct ParamList<std::tuple<A...>> {
  static void Append(ApiSignature& s) { (AppendParam<A>(s), ...); }
};

template <class Args>
struct WithoutFirst {
  using type = Args;
};
template <class A0, class... A>
struct WithoutFirst<std::tuple<A0, A...>> {
  using type = std::tuple<A...>;
};

// F as a script calls it. A free function bound as a member takes the object first; that
// parameter is the "self" of the call, not an argument.
template <auto F, bool member>
ApiSignature DescribeCall() {
  using Traits = FunctionTraits<decltype(F)>;
  using Args = std::conditional_t<member && !Traits::isMember, typename WithoutFirst<typename Traits::Args>::type,
                                  typename Traits::Args>;
  ApiSignature s;
  ParamList<Args>::Append(s);
  AppendTypes<typename Traits::Result>(s.results);
  return s;
}

template <class Sig>
struct Shape;
template <class R, class... A>
struct Shape<R(A...)> {
  static ApiSignature Get() {
    ApiSignature s;
    ParamList<std::tuple<A...>>::Append(s);
    AppendTypes<R>(s.results);
    return s;
  }
};

// The value a property reads: a getter's result, a data member, a static variable.
template <auto G>
ApiSignature DescribeValue() {
  using GT = decltype(G);
  ApiSignature s;
  if constexpr (std::is_member_object_pointer_v<GT>) {
    s.results.push_back(TypeOf<typename DataMemberTraits<GT>::Type>());
  } else if constexpr (std::is_pointer_v<GT> && !std::is_function_v<std::remove_pointer_t<GT>>) {
    s.results.push_back(TypeOf<std::remove_pointer_t<GT>>());
  } else {
    AppendTypes<typename FunctionTraits<GT>::Result>(s.results);
  }
  return s;
}

template <class V>
ApiSignature DescribeConstant() {
  ApiSignature s;
  s.results.push_back(TypeOf<V>());
  return s;
}

}  // namespace detail

// The shape of a bound function, kept as a describer so that binding costs no more than a
// pointer and the names given: it is worked out only when the definitions are written.
class Signature {
 public:
  using Describer = ApiSignature (*)();

  Signature() = default;
  explicit Signature(Describer describe, ParamNames names = {})
      : describe_(describe), names_(names.begin(), names.end()) {}

  // A hand-written function as a function type of what the script passes (not the object of
  // a method) and gets back: Signature::As<bool(const Vector3&, std::optional<float>)>({"point", "radius"}).
  // AnyValue, MoreValues and OneOf<A, B> stand for any value, any number of further
  // values and one of several types.
  template <class Sig>
  static Signature As(ParamNames names = {}) {
    return Signature(&detail::Shape<Sig>::Get, names);
  }
  // The shape of the function F, every parameter an argument.
  template <auto F>
  static Signature Of(ParamNames names = {}) {
    return Signature(&detail::DescribeCall<F, false>, names);
  }

  // The shape with the parameters named: by the names given, the others arg1, arg2, ...
  ApiSignature Describe() const;
  bool empty() const { return describe_ == nullptr; }
  size_t names() const { return names_.size(); }

 private:
  Describer describe_ = nullptr;
  std::vector<std::string> names_;
};

}  // namespace script
