/*
 * Turns a caught C++ exception into a Lua error: it copies out the message, and for a script error
 * also the traceback and the original value, then raises and never returns.
 */
#include "script/Guard.h"

#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "script/Error.h"
#include "script/Stack.h"
#include "script/State.h"

namespace script::detail {

void RaiseException(lua_State* L, std::exception_ptr error) {
  std::string message;
  std::string trace;
  std::shared_ptr<const Ref> value;
  bool fromScript = false;
  try {
    std::rethrow_exception(error);
  } catch (const Error& e) {
    fromScript = true;
    message = e.scriptMessage();
    trace = e.trace();
    value = e.value();
  } catch (const std::bad_alloc&) {
    message = "not enough memory";
  } catch (const std::exception& e) {
    message = e.what();
  }
  error = nullptr;
  // Where a host error starts: the line of the script that called the host.
  if (!fromScript) RaiseAtScript(L, message);
  State& state = State::From(L);
  // A registry reference means something only in the state it was taken from, so a value that is
  // empty, closed or from another state gives way to the message text.
  if (value && value->valid() && &State::From(value->L()) == &state) {
    value->Push(L);
  } else {
    lua_pushlstring(L, message.data(), message.size());
  }
  state.KeepTraceback(L, std::move(trace));
  lua_error(L);
  std::abort();
}

}  // namespace script::detail
