#pragma once
#include <string>

#include "engine/TracedError.h"

namespace script {

// A Lua error seen from C++: the script's message ("chunk:line: text") and the traceback
// of where it was raised.
class Error : public engine::TracedError {
 public:
  Error(const std::string& message, std::string traceback) : TracedError(message, std::move(traceback)) {}
};

}  // namespace script
