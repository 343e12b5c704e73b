#pragma once
#include <stdexcept>

namespace engine {

// A failure of the Java bridge: no VM, a class, method or field that is not there, or a Java
// exception thrown by the called code (its text is the exception's toString()). Thrown as a
// C++ exception, so a bound call turns it into a Lua error in the calling script.
class JavaError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
