#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include <jni.h>

namespace engine {

class JavaObject;

// One argument of a Java call, as it crosses: bool as Z, a 32-bit integer as I, a 64-bit one
// as J, float as F, double as D, text as a java.lang.String (UTF-8 here, UTF-16 there), a
// JavaObject by reference and nullptr as null. The call's signature must say the same.
class JavaArg {
 public:
  using Value = std::variant<std::nullptr_t, bool, int32_t, int64_t, float, double, std::string, jobject>;

  JavaArg(std::nullptr_t) : value_(nullptr) {}
  JavaArg(bool v) : value_(v) {}
  JavaArg(int32_t v) : value_(v) {}
  JavaArg(int64_t v) : value_(v) {}
  JavaArg(float v) : value_(v) {}
  JavaArg(double v) : value_(v) {}
  JavaArg(std::string_view v) : value_(std::string(v)) {}
  JavaArg(const std::string& v) : value_(v) {}
  JavaArg(const char* v) : value_(std::string(v)) {}
  JavaArg(const JavaObject& v);

  const Value& value() const { return value_; }

 private:
  Value value_;
};

}  // namespace engine
