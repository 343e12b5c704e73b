#pragma once
#include <exception>

#include "engine/Log.h"

namespace engine {

// Logs an error that escaped a callback, a task or a queued call as Exception, with its
// stack trace when it carries one. Used inside catch blocks only.
void LogEscapedException(Log& log, const std::exception& error);
void LogEscapedException(Log& log, const std::exception_ptr& error);

}  // namespace engine
