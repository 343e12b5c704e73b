#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// An error that carries the stack trace of where it arose (a Lua traceback, say), so the
// engine can log it with that trace when it escapes a callback or a task.
class TracedError : public std::runtime_error {
 public:
  TracedError(const std::string& message, std::string trace)
      : std::runtime_error(message), trace_(std::move(trace)) {}
  const std::string& trace() const { return trace_; }

 private:
  std::string trace_;
};

}  // namespace engine
