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
#include <typeinfo>
#include <variant>
#include <vector>

#include "engine/ObjectRef.h"
#include "script/ClassInfo.h"
#include "script/Lua.h"
#include "script/Stack.h"

namespace script {

class Table;
template <class Sig>
class Function;

// A type as scripts see it, as the bindings' record keeps it for the editor definitions and
// the API reference. Classes and enumerations are named when the record is written, since a
// function may name a class that is bound after it.
struct ApiType {
  enum class Kind : uint8_t {
    Any,
    Nil,
    Boolean,
    Integer,
    Number,
    String,
    Table,
    Class,     // info
    Enum,      // enumType: its bound table's name, or integer when none is bound
    Optional,  // items[0] or nil
    Array,     // a table of items[0]
    Function,  // items are the parameters, results the results
    Union,     // one of items
  };
  Kind kind = Kind::Any;
  const ClassInfo* info = nullptr;
  const std::type_info* enumType = nullptr;
  std::vector<ApiType> items;
  std::vector<ApiType> results;

  static ApiType Of(Kind kind) {
    ApiType t;
    t.kind = kind;
    return t;
  }
  static ApiType Wrap(Kind kind, ApiType item) {
    ApiType t = Of(kind);
    t.items.push_back(std::move(item));
    return t;
  }
  bool operator==(const ApiType&) const = default;
};

// Stand-ins that describe what a hand-written function takes or gives (Signature::As):
// any value, any number of further values, and one of several types.
struct AnyValue {};
struct MoreValues {};
template <class... T>
struct OneOf {};
template <>
struct IsSpecial<AnyValue> : std::true_type {};
template <>
struct IsSpecial<MoreValues> : std::true_type {};
template <class... T>
struct IsSpecial<OneOf<T...>> : std::true_type {};

template <class T>
ApiType TypeOf();

namespace detail {

template <class T>
struct TypeTraits {
  static ApiType Get() { return ApiType::Of(ApiType::Kind::Any); }
};
template <class T>
struct TypeTraits<std::optional<T>> {
  static ApiType Get() { return ApiType::Wrap(ApiType::Kind::Optional, TypeOf<T>()); }
};
template <class T>
struct TypeTraits<std::vector<T>> {
  static ApiType Get() { return ApiType::Wrap(ApiType::Kind::Array, TypeOf<T>()); }
};
template <>
struct TypeTraits<std::vector<uint8_t>> {
  static ApiType Get() { return ApiType::Of(ApiType::Kind::String); }
};
template <class... T>
struct TypeTraits<std::variant<T...>> {
  static ApiType Get() {
    ApiType t = ApiType::Of(ApiType::Kind::Union);
    (t.items.push_back(TypeOf<T>()), ...);
    return t;
  }
};
template <class... T>
struct TypeTraits<OneOf<T...>> : TypeTraits<std::variant<T...>> {};
template <>
struct TypeTraits<std::monostate> {
  static ApiType Get() { return ApiType::Of(ApiType::Kind::Nil); }
};
template <class R, class... A>
struct FunctionType {
  static ApiType Get();
};
template <class R, class... A>
struct TypeTraits<std::function<R(A...)>> : FunctionType<R, A...> {};
template <class R, class... A>
struct TypeTraits<Function<R(A...)>> : FunctionType<R, A...> {};
template <class T>
struct TypeTraits<std::shared_ptr<T>> {
  static ApiType Get() { return ApiType::Wrap(ApiType::Kind::Optional, TypeOf<T>()); }
};
template <class T>
struct TypeTraits<engine::ObjectRef<T>> : TypeTraits<std::shared_ptr<T>> {};
template <>
struct TypeTraits<Table> {
  static ApiType Get() { return ApiType::Of(ApiType::Kind::Table); }
};

template <class T>
inline constexpr bool kIsTuple = false;
template <class... T>
inline constexpr bool kIsTuple<std::tuple<T...>> = true;

// What a value of type T stands for in a parameter list or a result list: a tuple result is
// several results, a lua_State* parameter none.
template <class T>
void AppendTypes(std::vector<ApiType>& out) {
  using D = std::remove_cvref_t<T>;
  if constexpr (std::is_void_v<D> || std::is_same_v<D, lua_State*>) {
  } else if constexpr (kIsTuple<D>) {
    [&]<size_t... I>(std::index_sequence<I...>) {
      (AppendTypes<std::tuple_element_t<I, D>>(out), ...);
    }(std::make_index_sequence<std::tuple_size_v<D>>{});
  } else {
    out.push_back(TypeOf<D>());
  }
}

template <class R, class... A>
ApiType FunctionType<R, A...>::Get() {
  ApiType t = ApiType::Of(ApiType::Kind::Function);
  (AppendTypes<A>(t.items), ...);
  AppendTypes<R>(t.results);
  return t;
}

}  // namespace detail

// The script-side type of the C++ type T, following the conversions of Stack<T>. A Stack
// specialization of a program's own may say its type with `static ApiType Type()`.
template <class T>
ApiType TypeOf() {
  using D = std::remove_cvref_t<T>;
  using K = ApiType::Kind;
  if constexpr (requires { Stack<D>::Type(); }) {
    return Stack<D>::Type();
  } else if constexpr (std::is_same_v<D, bool>) {
    return ApiType::Of(K::Boolean);
  } else if constexpr (std::is_enum_v<D>) {
    ApiType t = ApiType::Of(K::Enum);
    t.enumType = &typeid(D);
    return t;
  } else if constexpr (std::integral<D>) {
    return ApiType::Of(K::Integer);
  } else if constexpr (std::floating_point<D>) {
    return ApiType::Of(K::Number);
  } else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view> ||
                       std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
    return ApiType::Of(K::String);
  } else if constexpr (std::is_pointer_v<D> && BoundClass<std::remove_cv_t<std::remove_pointer_t<D>>>) {
    return ApiType::Wrap(K::Optional, TypeOf<std::remove_cv_t<std::remove_pointer_t<D>>>());
  } else if constexpr (BoundClass<D>) {
    ApiType t = ApiType::Of(K::Class);
    t.info = &InfoOf<D>();
    return t;
  } else {
    return detail::TypeTraits<D>::Get();
  }
}

}  // namespace script
