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
      : TracedError(message, std::move(traceback)), message_(message), value_(std::move(value)) {}
  // The error value when it is not the message itself; null otherwise.
  const std::shared_ptr<const Ref>& value() const { return value_; }
  // The message as the script raised it, without the callback named in what().
  const std::string& scriptMessage() const { return message_; }
  // The host function a failing callback had been given to ("NetInterface:RegisterNetMessage"),
  // or empty.
  const std::string& callback() const { return callback_; }

  // The same error, raised by a callback that had been given to `receiver`: what() says so
  // in front of the script's message ("in the callback given to TroopPathFinder:CalcPath:
  // main/lua/map:12: ..."), so the log names the callback.
  Error InCallback(const std::string& receiver) const {
    Error e("in the callback given to " + receiver + ": " + message_, trace(), value_);
    e.message_ = message_;
    e.callback_ = receiver;
    return e;
  }

 private:
  std::string message_;
  std::string callback_;
  std::shared_ptr<const Ref> value_;
};

}  // namespace script
