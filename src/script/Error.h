#pragma once
#include <memory>
#include <string>

#include "engine/TracedError.h"
#include "script/Ref.h"

namespace script {

// A Lua error seen from C++: the script's message ("chunk:line: text") and the traceback
// of where it was raised. An error value that is not a string (a table, say) is kept as it
// was, so it reaches a calling script unchanged; what() is then its text form.
class Error : public engine::TracedError {
 public:
  Error(const std::string& message, std::string traceback, std::shared_ptr<const Ref> value = nullptr)
      : TracedError(message, std::move(traceback)), value_(std::move(value)) {}
  // The error value when it is not the message itself; null otherwise.
  const std::shared_ptr<const Ref>& value() const { return value_; }

 private:
  std::shared_ptr<const Ref> value_;
};

}  // namespace script
