#pragma once
#include <string>
#include <string_view>
#include <type_traits>

#include <jni.h>

#include "engine/JavaCall.h"
#include "engine/JavaObject.h"

namespace engine {

// A Java class by name ("java.io.File"), for its constructors, static methods and static
// fields, each named with its JNI signature:
//   JavaClass intent("android.content.Intent");
//   std::string action = intent.GetStatic<std::string>("ACTION_VIEW", "Ljava/lang/String;");
//   JavaObject view = intent.New("(Ljava/lang/String;)V", action);
// A class, method or field that is not there, or a Java exception, comes back as JavaError.
class JavaClass {
 public:
  explicit JavaClass(std::string_view name);

  const std::string& name() const { return name_; }
  jclass get() const { return static_cast<jclass>(class_.get()); }

  template <class... A>
  JavaObject New(std::string_view signature, const A&... args) const {
    return JavaObject::Adopt(java_detail::New(get(), name_, signature, {JavaArg(args)...}));
  }

  template <class R = void, class... A>
  R CallStatic(std::string_view method, std::string_view signature, const A&... args) const {
    jvalue v = java_detail::Invoke(java_detail::KindOf<R>(), get(), nullptr, name_, method, signature, {JavaArg(args)...});
    if constexpr (!std::is_void_v<R>) return java_detail::Result<R>(v);
  }

  template <class R>
  R GetStatic(std::string_view field, std::string_view signature) const {
    return java_detail::Result<R>(java_detail::GetStatic(java_detail::KindOf<R>(), get(), name_, field, signature));
  }

 private:
  std::string name_;
  JavaObject class_;
};

}  // namespace engine
