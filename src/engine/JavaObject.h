#pragma once
#include <string_view>
#include <type_traits>

#include <jni.h>

#include "engine/JavaCall.h"

namespace engine {

// A Java object held from C++ by a global reference (so it may be kept, and used on any
// thread); null by default. Instance methods are called by name and JNI signature:
//   std::string pkg = context.Call<std::string>("getPackageName", "()Ljava/lang/String;");
// A Java exception comes back as JavaError.
class JavaObject {
 public:
  JavaObject() = default;
  // Keeps a global reference to the object of a local one, and frees the local one.
  static JavaObject Adopt(jobject local);
  ~JavaObject();
  JavaObject(const JavaObject& other);
  JavaObject& operator=(const JavaObject& other);
  JavaObject(JavaObject&& other) noexcept : ref_(other.ref_) { other.ref_ = nullptr; }
  JavaObject& operator=(JavaObject&& other) noexcept;

  jobject get() const { return ref_; }
  explicit operator bool() const { return ref_ != nullptr; }

  template <class R = void, class... A>
  R Call(std::string_view name, std::string_view signature, const A&... args) const {
    jvalue v = java_detail::Invoke(java_detail::KindOf<R>(), nullptr, ref_, {}, name, signature, {JavaArg(args)...});
    if constexpr (!std::is_void_v<R>) return java_detail::Result<R>(v);
  }

 private:
  void Release();
  jobject ref_ = nullptr;
};

}  // namespace engine
