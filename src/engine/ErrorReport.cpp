/*
 * Logs escaped exceptions, adding the stack trace when the dynamic type is TracedError; the
 * pointer overload rethrows to get a reference it can inspect.
 */
#include "engine/ErrorReport.h"

#include "engine/TracedError.h"

namespace engine {

void LogEscapedException(Log& log, const std::exception& error) {
  if (auto* traced = dynamic_cast<const TracedError*>(&error)) {
    log.Exception(traced->what(), traced->trace());
  } else {
    log.Exception(error.what());
  }
}

void LogEscapedException(Log& log, const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    LogEscapedException(log, e);
  }
}

}  // namespace engine
