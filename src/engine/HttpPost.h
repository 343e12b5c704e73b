#pragma once
#include <cstdint>
#include <string>

#include "engine/WebRequest.h"

namespace engine {

// One HTTP POST that holds the calling thread until the whole answer is read, for host code
// that must have the answer at once. Not for the main thread's per-frame work.
class HttpPost {
 public:
  struct Result {
    long status = 0;
    std::string body;   // the answer's body, whatever the status
    std::string error;  // empty on success; an HTTP status of 400 or more is an error
  };
  // An answer larger than `maxBodyBytes` fails with "the answer is larger than N bytes".
  static Result Send(const std::string& url, const std::string& body, const std::string& contentType,
                     long timeoutSeconds = 60, uint64_t maxBodyBytes = kDefaultMaxBodyBytes);
};

}  // namespace engine
