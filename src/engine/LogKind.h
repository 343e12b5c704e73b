#pragma once
#include <string_view>

namespace engine {

// The five kinds of log message; the names are the ones written into log files.
enum class LogKind { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

constexpr std::string_view LogKindName(LogKind kind) {
  switch (kind) {
    case LogKind::Error: return "Error";
    case LogKind::Assert: return "Assert";
    case LogKind::Warning: return "Warning";
    case LogKind::Log: return "Log";
    case LogKind::Exception: return "Exception";
  }
  return "Log";
}

}  // namespace engine
