#pragma once
#include <exception>
#include <utility>

#include "script/Lua.h"

namespace script {

namespace detail {
[[noreturn]] void RaiseException(lua_State* L, std::exception_ptr error);
}  // namespace detail

// The body of every bound function, generated or written by hand:
//
//   int Contains(lua_State* L) {
//     return script::Guard(L, [&] { ...; return 1; });
//   }
//
// A C++ exception the body throws becomes a Lua error in the calling script. A host error
// gets the script's position in front ("main:12: text"); a script error coming back through
// host code (a Lua callback that failed) goes on as it was raised: the same message with its
// one position, a table stays a table, and its traceback stays the one of where it began.
// Lua's own errors pass through untouched.
template <class F>
int Guard(lua_State* L, F&& body) {
  std::exception_ptr error;
  try {
    return std::forward<F>(body)();
  } catch (const std::exception&) {
    error = std::current_exception();
  }
  detail::RaiseException(L, std::move(error));
}

}  // namespace script
