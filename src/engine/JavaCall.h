#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

#include <jni.h>

#include "engine/JavaArg.h"

namespace engine {

class JavaObject;

// The untyped core of JavaClass and JavaObject: one JNI call, its exception check and the
// freeing of every local reference it made. Object results come back as local references
// that Result<R> takes over.
namespace java_detail {

enum class Kind { Void, Boolean, Int, Long, Float, Double, Object };

template <class R>
constexpr Kind KindOf() {
  if constexpr (std::is_void_v<R>) return Kind::Void;
  else if constexpr (std::is_same_v<R, bool>) return Kind::Boolean;
  else if constexpr (std::is_same_v<R, int32_t>) return Kind::Int;
  else if constexpr (std::is_same_v<R, int64_t>) return Kind::Long;
  else if constexpr (std::is_same_v<R, float>) return Kind::Float;
  else if constexpr (std::is_same_v<R, double>) return Kind::Double;
  else if constexpr (std::is_same_v<R, std::string> || std::is_same_v<R, JavaObject>) return Kind::Object;
  else static_assert(sizeof(R) == 0, "a Java result is void, bool, int32_t, int64_t, float, double, std::string or JavaObject");
}

// A method of `cls` (static when `self` is null) or a constructor (name "<init>").
jvalue Invoke(Kind kind, jclass cls, jobject self, std::string_view owner, std::string_view name,
              std::string_view signature, std::initializer_list<JavaArg> args);
jobject New(jclass cls, std::string_view owner, std::string_view signature, std::initializer_list<JavaArg> args);
jvalue GetStatic(Kind kind, jclass cls, std::string_view owner, std::string_view name, std::string_view signature);
jobject FindClass(std::string_view name);

// A call's result as R; a string or object result's local reference is freed here.
template <class R>
R Result(jvalue value);
template <>
bool Result<bool>(jvalue value);
template <>
int32_t Result<int32_t>(jvalue value);
template <>
int64_t Result<int64_t>(jvalue value);
template <>
float Result<float>(jvalue value);
template <>
double Result<double>(jvalue value);
template <>
std::string Result<std::string>(jvalue value);
template <>
JavaObject Result<JavaObject>(jvalue value);

}  // namespace java_detail
}  // namespace engine
